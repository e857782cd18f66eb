#include "ui/platform/HelpViewer.h"

#include "core/session/Unit_Var.h"
#include "ui/platform/ButtonKeys.h"
#include "ui/platform/MessageDialogs.h"

#include <QApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QResource>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// The help file's pages appear under a root of their own, apart from the program's resources.
const QString HelpRoot = QStringLiteral("/morvahelp");
const int HomeTopic = 1000;

QPointer<THelpViewer> Viewer;
QString RegisteredFile;

QString PagePath(int topic) { return HelpRoot + "/help/" + QString::number(topic) + ".html"; }

// Registers HelpFileName once; a different file (the name changed) replaces the one before.
bool RegisterHelpFile()
{
    if (!RegisteredFile.isEmpty() && RegisteredFile == Var().HelpFileName)
        return true;
    if (!RegisteredFile.isEmpty()) {
        QResource::unregisterResource(RegisteredFile, HelpRoot);
        RegisteredFile.clear();
    }
    if (Var().HelpFileName.isEmpty() || !QResource::registerResource(Var().HelpFileName, HelpRoot))
        return false;
    RegisteredFile = Var().HelpFileName;
    return true;
}

// While a modal dialog runs, every window that does not belong to it is blocked; so the help
// window joins the modal dialog that asks for help (and closes with it).
QWidget *OwnerFor(const THelpViewer *viewer)
{
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal;
    QWidget *active = QApplication::activeWindow();
    if (active && active != viewer)
        return active;
    return viewer ? viewer->parentWidget() : nullptr;
}

} // namespace

THelpViewer::THelpViewer(QWidget *aParent)
    : QDialog(aParent)
{
    setObjectName(QStringLiteral("HelpViewer"));
    setWindowTitle(QStringLiteral("Morva 1 - Hilfe"));
    setModal(false);
    // An open help window alone does not keep the program running.
    setAttribute(Qt::WA_QuitOnClose, false);
    resize(620, 520);

    FBrowser = new QTextBrowser(this);
    FBrowser->setObjectName(QStringLiteral("TextBrowser_Help"));
    FBrowser->setAccessibleName(QStringLiteral("Hilfe"));

    auto makeButton = [this](const QString &caption, const QString &name) {
        auto *button = new QPushButton(caption, this);
        button->setObjectName(name);
        // Enter belongs to the page, where it follows the focused link, or to the focused button.
        button->setAutoDefault(false);
        MakeEnterPressButton(button);
        return button;
    };
    QPushButton *backButton = makeButton(QStringLiteral("&Zurück"), QStringLiteral("Button_Back"));
    backButton->setEnabled(false);
    QPushButton *homeButton = makeButton(QStringLiteral("&Startseite"), QStringLiteral("Button_Home"));
    QPushButton *closeButton = makeButton(QStringLiteral("Schließen"), QStringLiteral("Button_Close"));

    connect(FBrowser, &QTextBrowser::backwardAvailable, backButton, &QPushButton::setEnabled);
    connect(backButton, &QPushButton::clicked, FBrowser, &QTextBrowser::backward);
    connect(homeButton, &QPushButton::clicked, this, [this] { ShowPage(QUrl("qrc:" + PagePath(HomeTopic))); });
    connect(closeButton, &QPushButton::clicked, this, &QDialog::close);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(backButton);
    buttons->addWidget(homeButton);
    buttons->addStretch();
    buttons->addWidget(closeButton);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(FBrowser);
    layout->addLayout(buttons);
}

void THelpViewer::ShowTopic(int topic)
{
    if (!RegisterHelpFile()) {
        MessageDlg(QStringLiteral("Die Hilfedatei wurde nicht gefunden!"), TMsgDlgType::mtError, mbOKOnly);
        return;
    }
    const QString page = PagePath(topic);
    if (!QFile::exists(":" + page)) {
        MessageDlg(QStringLiteral("Zu diesem Thema gibt es keine Hilfeseite!"), TMsgDlgType::mtError, mbOKOnly);
        return;
    }

    QWidget *owner = OwnerFor(Viewer);
    if (!Viewer)
        Viewer = new THelpViewer(owner);
    else if (Viewer->parentWidget() != owner)
        Viewer->setParent(owner, Viewer->windowFlags());
    Viewer->ShowPage(QUrl("qrc:" + page));
    Viewer->show();
    Viewer->raise();
    Viewer->activateWindow();
}

THelpViewer *THelpViewer::Current() { return Viewer; }

void THelpViewer::ShowPage(const QUrl &page) { FBrowser->setSource(page); }
