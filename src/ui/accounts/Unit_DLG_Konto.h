#pragma once

#include <QDialog>
#include <QStyledItemDelegate>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TImageList;
class TZConnection;
struct TKonto;

// Draws the entries of the symbol choice: the symbol only, on a light blue ground when the
// entry is selected.
class TLogoItemDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    TLogoItemDelegate(const TImageList &aLogoImages, QObject *aParent);
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    // Draws symbol index into rect; an index outside the symbols draws nothing.
    static void PaintLogoEntry(QPainter &painter, const QRect &rect, const TImageList &images, int index,
                               bool selected);

private:
    const TImageList &FLogoImages;
};

// The account editor: creates a new account (empty identifier) or edits an existing one. Holder,
// bank, IBAN and BIC can be copied from another account; they are stored scrambled. After OK
// GetKontoID names the saved account.
class TDLG_Konto : public QDialog {
    Q_OBJECT
public:
    TDLG_Konto(QWidget *aOwner, const QString &aKontoID, TZConnection &aConnection, const TImageList &aLogoImages);

    QString GetKontoID() const { return FKontoID; }

    // The names the bank field offers.
    static QStringList BankNames();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void CreateControls();
    void SetTabOrder();
    void FillKontenCombo();
    void LoadKonto();
    void CopyFromKonto();
    void ShowBankDetails(const TKonto &konto);
    TKonto EnteredKonto() const;
    bool SaveKonto();
    bool InsertKonto();
    void ComboBox_KontenChange();
    void Button_OKClick();
    void Button_CancelClick();
    void Button_HelpClick();

    QString FKontoID;
    TZConnection &FConnection;
    const TImageList &FLogoImages;
    bool FChangeLocked = false;
    QString FBemerkung; // the note as loaded, kept when it is not edited

    QLineEdit *Edit_Bezeichnung = nullptr;
    QLineEdit *Edit_Inhaber = nullptr;
    QComboBox *ComboBox_Bank = nullptr;
    QLineEdit *Edit_IBAN = nullptr;
    QLineEdit *Edit_BIC = nullptr;
    QComboBox *ComboBox_Konten = nullptr;
    QComboBox *ComboBox_Logo = nullptr;
    QPlainTextEdit *Memo_Bemerkung = nullptr;
    QPushButton *Button_OK = nullptr;
    QPushButton *Button_Cancel = nullptr;
    QPushButton *Button_Help = nullptr;
};
