/*
 * Sets the flags of a fixed-size tool window with a title and close button.
 */
#include "ui/platform/DialogFrame.h"

#include <QWidget>

void SetFixedDialogFrame(QWidget *dialog)
{
    dialog->setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                           Qt::MSWindowsFixedSizeDialogHint);
}
