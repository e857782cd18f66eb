#pragma once

#include <QMainWindow>

class TForm_Morva : public QMainWindow {
    Q_OBJECT
public:
    explicit TForm_Morva(QWidget *parent = nullptr);
};
