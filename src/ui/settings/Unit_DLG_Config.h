#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

// The options dialog: edits the display, limit and print settings. It fills its controls from
// the settings variables and copies them back only on OK; the caller applies them.
class TDLG_Config : public QDialog {
    Q_OBJECT
public:
    explicit TDLG_Config(QWidget *aOwner);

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
};
