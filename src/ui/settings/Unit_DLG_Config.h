#pragma once

#include "core/session/Unit_Var.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

// The options dialog: edits the display, limit and print settings. It fills its controls from
// the settings it is given and answers the edited settings after OK; the caller stores and
// applies them.
class TDLG_Config : public QDialog {
    Q_OBJECT
public:
    TDLG_Config(QWidget *aOwner, const TConfigSettings &aSettings);

    // The settings as edited: after OK the controls' values, otherwise those given.
    TConfigSettings GetSettings() const { return FSettings; }

private:
    void CreateControls();
    void SetTabOrder();
    void FormCreate();
    void Button_OKClick();
    void Button_CancelClick();
    void Button_HelpClick();

    QLabel *Label1 = nullptr;
    QCheckBox *CheckBox_DrawModsColor = nullptr;
    QCheckBox *CheckBox_DrawSumColors = nullptr;
    QCheckBox *CheckBox_ShowCommentCol = nullptr;
    QCheckBox *CheckBox_ColumsAutoSize = nullptr;
    QLabel *Label_RowsLimitCount = nullptr;
    QComboBox *ComboBox_RowsLimitCount = nullptr;
    QLabel *Label_Titel = nullptr;
    QCheckBox *CheckBox_PrintHeader = nullptr;
    QCheckBox *CheckBox_PrintDate = nullptr;
    QPushButton *Button_OK = nullptr;
    QPushButton *Button_Cancel = nullptr;
    QPushButton *Button_Help = nullptr;
    TConfigSettings FSettings;
};
