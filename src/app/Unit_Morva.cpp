#include "app/Unit_Morva.h"

TForm_Morva::TForm_Morva(QWidget *parent) : QMainWindow(parent) {}
