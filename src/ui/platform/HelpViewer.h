#pragma once

#include <QDialog>

class QTextBrowser;
class QUrl;

// The one help window of the program. It shows the page of a help topic from the help file
// beside the program (HelpFileName), is not modal, and is reused and raised while it exists.
class THelpViewer : public QDialog {
    Q_OBJECT
public:
    // Shows the page of a topic number; an error box when the help file or the page is missing.
    static void ShowTopic(int topic);
    // The help window, or nullptr while none exists.
    static THelpViewer *Current();

private:
    explicit THelpViewer(QWidget *aParent);
    void ShowPage(const QUrl &page);

    QTextBrowser *FBrowser;
};
