#pragma once

#include <QDialog>
#include <QLineEdit>

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class TDateTimePicker;
class TZConnection;
struct TBuchung;

// The amount field: it takes only digits and commas, and a typed point becomes a comma. Paste,
// drops and input-method text cannot bring in anything else; a validator guards every change
// that reaches the text by any other way.
class TAmountEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TAmountEdit(QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
};

// The editor of one booking: a new one (empty identifier) for the account aKontoID, or an
// existing one, which can also be saved as a new booking of that account. Closes with OK after a successful save;
// GetBuchungID then names the booking saved.
class TDLG_Buchung : public QDialog {
    Q_OBJECT
public:
    TDLG_Buchung(QWidget *aOwner, const QString &aBuchungID, const QString &aKontoID, TZConnection &aConnection);

    QString GetBuchungID() const { return FBuchungID; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void CreateControls();
    QGroupBox *CreateRadioGroup(const char *name, const QString &caption, const QStringList &items, int top,
                                QButtonGroup *&group);
    void SetTabOrder();

    void LoadBuchung();
    bool SaveBuchung();
    TBuchung EnteredBuchung() const;
    // The suggestions of the selected direction; the text in the field stays.
    void LoadBuchungstexte();
    QString ListeID() const;
    // Shows the message and returns false when the amount field holds no number.
    bool CheckBetrag();
    // False, with the focus back in the date field, when a typed date was just refused.
    bool CheckDatum();

    void RadioGroup_BuchungsartClick();
    void Memo_BemerkungChange(int position, int charsAdded);
    void Button_ListeClick();
    void Button_OKClick();
    void Button_SaveAsNewClick();
    void Button_HelpClick();

    QString FBuchungID;
    QString FKontoID;
    TZConnection &FConnection;
    QString FBemerkung; // the note as loaded, kept when it is not edited

    TDateTimePicker *DateTimePicker_Datum = nullptr;
    QLineEdit *Edit_Rechnung = nullptr;
    TAmountEdit *Edit_Betrag = nullptr;
    QGroupBox *RadioGroup_Buchungsart = nullptr;
    QButtonGroup *FBuchungsart = nullptr;
    QComboBox *ComboBox_Buchungstext = nullptr;
    QPushButton *Button_Liste = nullptr;
    QGroupBox *RadioGroup_Buchungstyp = nullptr;
    QButtonGroup *FBuchungstyp = nullptr;
    QPlainTextEdit *Memo_Bemerkung = nullptr;
    QPushButton *Button_OK = nullptr;
    QPushButton *Button_Cancel = nullptr;
    QPushButton *Button_Help = nullptr;
    QPushButton *Button_SaveAsNew = nullptr;
};
