#pragma once

class QWidget;

// The frame of a modal dialog of fixed size: a title and a close button, no minimise or
// maximise button and no resizing. Window managers give a dialog window a minimise button
// whatever its hints ask, and a minimised modal dialog would leave its owner blocked with
// nothing to answer; a utility window they neither minimise nor list on the task bar. The
// fixed size removes maximising and resizing.
void SetFixedDialogFrame(QWidget *dialog);
