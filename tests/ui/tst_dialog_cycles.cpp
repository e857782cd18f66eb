#include "MainWindowFixture.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDialog>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>

using TestSupport::AnswerNextDialog;
using TestSupport::TMainWindowFixture;

namespace {

// What the style keeps in its pixmap cache for a dialog is keyed by the palette of each drawn
// control and by the pixmaps of its symbol: per control, those keys.
QStringList CacheKeys(QWidget *dialog)
{
    QStringList keys;
    for (QWidget *control : dialog->findChildren<QWidget *>()) {
        if (!qobject_cast<QAbstractButton *>(control) && !qobject_cast<QComboBox *>(control) &&
            !qobject_cast<QAbstractSpinBox *>(control))
            continue;
        QString key = control->objectName() + u':' + QString::number(control->palette().cacheKey());
        if (auto *button = qobject_cast<QAbstractButton *>(control); button && !button->icon().isNull())
            key += u':' + QString::number(button->icon().pixmap(16, 16).cacheKey());
        keys.append(key);
    }
    keys.sort();
    return keys;
}

// The objects that exist program-wide: top-level windows, and everything below the main window
// and the application object.
struct TObjectCount {
    qsizetype TopLevel = 0;
    qsizetype MainWindow = 0;
    qsizetype Application = 0;

    explicit TObjectCount(QWidget *mainWindow)
        : TopLevel(QApplication::topLevelWidgets().size()),
          MainWindow(mainWindow->findChildren<QObject *>().size()),
          Application(qApp->findChildren<QObject *>().size())
    {
    }
    bool operator==(const TObjectCount &) const = default;
};

char *toString(const TObjectCount &count)
{
    return QTest::toString(QStringLiteral("%1 windows, %2 below the main window, %3 below the application")
                               .arg(count.TopLevel)
                               .arg(count.MainWindow)
                               .arg(count.Application));
}

} // namespace

// Opening and closing a dialog many times from the main window leaves nothing behind.
class Test_dialog_cycles : public QObject {
    Q_OBJECT

private slots:
    void dialogLeavesNothingBehind_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("options") << "TB_Config";
        QTest::newRow("accounts manager") << "TB_Konten";
        QTest::newRow("booking editor") << "TB_Add";
    }
    void dialogLeavesNothingBehind()
    {
        QFETCH(QString, command);
        TMainWindowFixture f;
        QVERIFY(f.Started);
        f.AddKonto(QStringLiteral("KN000001"));
        Var().CurrentKontoID = QStringLiteral("KN000001");

        QPointer<QDialog> last;
        QStringList keys;
        auto cycle = [&] {
            AnswerNextDialog<QDialog>([&](QDialog *dialog) {
                last = dialog;
                // Shown and painted, so that the style has drawn and cached every control.
                QVERIFY(QTest::qWaitForWindowExposed(dialog));
                dialog->repaint();
                keys = CacheKeys(dialog);
                QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("Button_Cancel")), Qt::LeftButton);
            });
            QTest::mouseClick(f.Find<QToolButton>(command.toLatin1()), Qt::LeftButton);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QVERIFY(last.isNull());
        };

        cycle();
        const QStringList firstKeys = keys;
        QVERIFY(!firstKeys.isEmpty());
        const TObjectCount before(f.Form.get());
        for (int i = 0; i < 30; ++i)
            cycle();
        QCOMPARE(TObjectCount(f.Form.get()), before);
        QCOMPARE(keys, firstKeys);
        QCOMPARE(Var().CurrentKontoID, QStringLiteral("KN000001"));
        QVERIFY(f.Boxes.AllAsExpected());
    }
};

MORVA_TEST_MAIN(Test_dialog_cycles)
#include "tst_dialog_cycles.moc"
