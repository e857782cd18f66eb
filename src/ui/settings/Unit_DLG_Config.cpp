/*
 * Edits the display and print settings: four view check boxes, a row limit picked from 1000 to
 * 9000, and two print check boxes. FormCreate copies FSettings into the controls. OK copies the
 * controls back and accepts, while Cancel rejects and leaves FSettings untouched.
 */
#include "ui/settings/Unit_DLG_Config.h"

#include "ui/controls/Colors.h"
#include "ui/controls/DialogSupport.h"
#include "ui/controls/VLM_Utils.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace {

constexpr int HelpTopicConfig = 1006;

// A section title: the accent blue in the larger font.
QLabel *CreateTitle(QWidget *parent, const char *name, const QString &caption, int left, int top)
{
    // Moved first and then sized to its text, so the label keeps its top-left corner and fits the
    // caption.
    auto *label = Named(new QLabel(caption, parent), name);
    label->setFont(ArialFont(15));
    SetPaletteColor(label, QPalette::WindowText, AccentBlue);
    label->move(left, top);
    label->adjustSize();
    return label;
}

QCheckBox *CreateCheckBox(QWidget *parent, const char *name, const QString &caption, int top)
{
    auto *checkBox = Named(new QCheckBox(caption, parent), name);
    // Every check box sits at x 16 with the same width and height; only the top varies.
    checkBox->setGeometry(16, top, 273, 17);
    return checkBox;
}

} // namespace

TDLG_Config::TDLG_Config(QWidget *aOwner, const TConfigSettings &aSettings) : QDialog(aOwner), FSettings(aSettings)
{
    SetupDialogForm(this, "DLG_Config", QStringLiteral("Einstellungen"), 305, 337);
    CreateControls();
    SetTabOrder();
    FormCreate();
}

void TDLG_Config::CreateControls()
{
    Label1 = CreateTitle(this, "Label1", QStringLiteral("Übersicht"), 16, 17);
    CheckBox_DrawModsColor =
        CreateCheckBox(this, "CheckBox_DrawModsColor", QStringLiteral("Zeilen abwechseln färben"), 48);
    CheckBox_DrawSumColors =
        CreateCheckBox(this, "CheckBox_DrawSumColors", QStringLiteral("Beträge farblich hervorheben"), 71);
    CheckBox_ShowCommentCol =
        CreateCheckBox(this, "CheckBox_ShowCommentCol", QStringLiteral("Spalte Bemerkung einblenden"), 95);
    CheckBox_ColumsAutoSize =
        CreateCheckBox(this, "CheckBox_ColumsAutoSize", QStringLiteral("Spaltenbreite automatisch anpassen"), 118);

    Label_RowsLimitCount =
        Named(new QLabel(QStringLiteral("Limit der geladenen Buchungen:"), this), "Label_RowsLimitCount");
    Label_RowsLimitCount->move(16, 156);
    Label_RowsLimitCount->adjustSize();
    ComboBox_RowsLimitCount = Named(new QComboBox(this), "ComboBox_RowsLimitCount");
    // Nine entries, 1000 through 9000; the index of an entry is its value / 1000 - 1.
    for (int limit = 1000; limit <= 9000; limit += 1000)
        ComboBox_RowsLimitCount->addItem(QString::number(limit));
    // Twelve visible rows are more than the nine entries, so the open list needs no scrolling.
    ComboBox_RowsLimitCount->setMaxVisibleItems(12);
    ComboBox_RowsLimitCount->setGeometry(208, 153, 59, 21);
    // The label names the list for screen readers.
    Label_RowsLimitCount->setBuddy(ComboBox_RowsLimitCount);

    Label_Titel = CreateTitle(this, "Label_Titel", QStringLiteral("Drucken"), 16, 190);
    CheckBox_PrintHeader =
        CreateCheckBox(this, "CheckBox_PrintHeader", QStringLiteral("Gesamtbeträge auf 1. Seite einfügen"), 222);
    CheckBox_PrintDate =
        CreateCheckBox(this, "CheckBox_PrintDate", QStringLiteral("Aktuelles Datum auf 1. Seite einfügen"), 245);

    Button_OK = CreateButton(this, "Button_OK", QStringLiteral("OK"), QRect(112, 295, 83, 25));
    Button_Cancel = CreateButton(this, "Button_Cancel", QStringLiteral("Abbrechen"), QRect(201, 295, 88, 25));
    Button_Help = CreateHelpButton(this, QRect(16, 295, 26, 25));
    // Here Enter presses the focused button, or else OK, as in a standard dialog.
    for (QPushButton *button : {Button_OK, Button_Cancel, Button_Help})
        button->setAutoDefault(true);

    connect(Button_OK, &QPushButton::clicked, this, &TDLG_Config::Button_OKClick);
    connect(Button_Cancel, &QPushButton::clicked, this, &TDLG_Config::Button_CancelClick);
    connect(Button_Help, &QPushButton::clicked, this, &TDLG_Config::Button_HelpClick);
}

// The print date comes before the print header in the tab order, although it stands below it.
void TDLG_Config::SetTabOrder()
{
    ChainTabOrder({CheckBox_DrawModsColor, CheckBox_DrawSumColors, CheckBox_ShowCommentCol, CheckBox_ColumsAutoSize,
                   ComboBox_RowsLimitCount, CheckBox_PrintDate, CheckBox_PrintHeader, Button_OK, Button_Cancel,
                   Button_Help});
}

void TDLG_Config::FormCreate()
{
    CheckBox_DrawModsColor->setChecked(FSettings.ModsColor);
    CheckBox_DrawSumColors->setChecked(FSettings.SumColors);
    CheckBox_ShowCommentCol->setChecked(FSettings.CommentCol);
    CheckBox_ColumsAutoSize->setChecked(FSettings.AutoSize);
    CheckBox_PrintHeader->setChecked(FSettings.PrintHeader);
    CheckBox_PrintDate->setChecked(FSettings.PrintDate);
    // Entry n stands for (n + 1) * 1000; a value between two entries selects the lower one.
    // Clamped, so that a limit outside the list can not leave the list without a selection.
    ComboBox_RowsLimitCount->setCurrentIndex(qBound(0, FSettings.LimitCount / 1000 - 1, ComboBox_RowsLimitCount->count() - 1));
}

void TDLG_Config::Button_OKClick()
{
    FSettings.ModsColor = CheckBox_DrawModsColor->isChecked();
    FSettings.SumColors = CheckBox_DrawSumColors->isChecked();
    FSettings.CommentCol = CheckBox_ShowCommentCol->isChecked();
    FSettings.AutoSize = CheckBox_ColumsAutoSize->isChecked();
    FSettings.PrintHeader = CheckBox_PrintHeader->isChecked();
    FSettings.PrintDate = CheckBox_PrintDate->isChecked();
    // The inverse of the mapping in FormCreate: index 3 saves 4000, so a loaded 4500 comes back as
    // 4000.
    FSettings.LimitCount = (ComboBox_RowsLimitCount->currentIndex() + 1) * 1000;
    accept();
}

// Cancel leaves FSettings as it was passed in.
void TDLG_Config::Button_CancelClick() { reject(); }

void TDLG_Config::Button_HelpClick() { ShowHelpTopic(HelpTopicConfig); }
