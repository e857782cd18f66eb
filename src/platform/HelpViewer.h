#pragma once

// Shows the help pages shipped beside the program in a small help window.
class THelpViewer {
public:
    static void ShowTopic(int topic);
};
