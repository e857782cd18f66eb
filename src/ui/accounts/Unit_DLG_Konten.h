#pragma once

#include "ui/controls/TextLayouts.h"

#include <QDialog>
#include <QHash>
#include <QStyledItemDelegate>

#include <optional>

class QLabel;
class QListWidget;
class QPushButton;
class QTimer;
class TImageList;
class TZConnection;
struct TKontoData;

// The balance text of an account from its balance sum as the database returns it: two
// decimals, thousands points, " €"; "0,00 €" for an empty or unreadable sum.
QString GuthabenText(const QString &sum);

// How an entry of the account list is drawn: name and balance on the first line, bank on the
// second, the account's symbol on the left, separator lines above and below.
class TKontoEntryPainter {
public:
    // Red for a balance that begins with "-", green otherwise.
    static QColor BalanceColor(const QString &guthaben);
    static QColor BackgroundColor(bool selected, bool listFocused);
    static QColor SeparatorColor(bool selected, bool listFocused);
    // The second line: the bank, or "-" for an account without one.
    static QString BankLine(const QString &bank);

    static void Paint(QPainter &painter, const QRect &rect, const QFont &font, const QString &name,
                      const QString &bank, const QString &guthaben, const QPixmap &logo, bool selected,
                      bool listFocused, bool first, TTextLayouts &layouts);
};

// Hands the drawing of an account entry to TKontoEntryPainter.
class TKontoItemDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    TKontoItemDelegate(const TImageList &aLogoImages, QObject *aParent);
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    const TImageList &FLogoImages;
    // The same names and balances come back on every repaint.
    mutable TTextLayouts FTextLayouts;
};

// The accounts manager: lists every account with its balance, adds, edits, moves and deletes
// accounts, and opens one: Open closes with OK and GetKontoID answers the chosen account, which
// the caller makes the open one. Cancel only closes; what happens when no account is open is the
// caller's decision.
class TDLG_Konten : public QDialog {
    Q_OBJECT
public:
    // Data roles of the list entries; the entry text is the name, "|" and the bank.
    enum Roles { KontoDataRole = Qt::UserRole, BezeichnungRole, BankRole };

    // aKontoID is the open account, selected when the list shows; balances, when given, are the
    // accounts' balances read a moment ago, otherwise the list reads them itself.
    TDLG_Konten(QWidget *aOwner, TZConnection &aConnection, const TImageList &aLogoImages,
                const QString &aKontoID = QString(),
                const std::optional<QHash<QString, QString>> &balances = std::nullopt);

    // The account chosen with Open; empty before.
    QString GetKontoID() const { return FKontoID; }
    // The open account as given, empty once it has been deleted here.
    QString GetOpenKontoID() const { return FOpenKontoID; }

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void CreateControls();
    void SetTabOrder();
    void LoadKonten(const std::optional<QHash<QString, QString>> &balances = std::nullopt);
    // LoadKonten, then the account selected again (none for an empty identifier).
    void ReloadKonten(const QString &kontoID);
    int SelectedIndex() const;
    TKontoData SelectedKonto(int index) const;
    void SelectKonto(const QString &kontoID);
    void EditKonto(const QString &kontoID);
    void MoveKonto(int offset);
    void UpdateButtonStates();
    void Button_AddClick();
    void Button_EditClick();
    void Button_DeleteClick();
    void Button_UpClick();
    void Button_DownClick();
    void Button_OpenClick();
    void Button_CancelClick();
    void Button_HelpClick();
    void ListBox_KontenDblClick();

    TZConnection &FConnection;
    QString FOpenKontoID;
    const TImageList &FLogoImages;

    QWidget *Panel_Top = nullptr;
    QLabel *Image_Top = nullptr;
    QLabel *Label_Titel = nullptr;
    QLabel *Label_Header = nullptr;
    QListWidget *ListBox_Konten = nullptr;
    QPushButton *Button_Add = nullptr;
    QPushButton *Button_Edit = nullptr;
    QPushButton *Button_Up = nullptr;
    QPushButton *Button_Down = nullptr;
    QPushButton *Button_Delete = nullptr;
    QPushButton *Button_Help = nullptr;
    QPushButton *Button_Open = nullptr;
    QPushButton *Button_Cancel = nullptr;
    QTimer *Timer1 = nullptr;
    QString FKontoID;
};
