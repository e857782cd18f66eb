#pragma once

// Shared fixtures of the test programs of windows: private home folders, the recording
// message responder and a way to answer modal dialogs.

#include "CoreTestSupport.h"
#include "ui/app/MorvaApplication.h"
#include "ui/platform/MessageDialogs.h"

#include <QDir>
#include <QList>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

namespace TestSupport {

// Answers a box that appears while no recorder listens, so that a test never hangs on a real,
// modal box; the warning names it.
inline int AnswerUnrecordedBox(const TMessageBox &box)
{
    qWarning("Message box without a recorder: %s", qPrintable(box.Text));
    return int(box.Buttons & ButtonBit(mbCancel) ? mbCancel : mbOK);
}

// Records every message box and answers it. A box that no Expect call announced is recorded
// as unexpected and answered with OK / Cancel; check Unexpected() at the end of a test.
class TBoxRecorder {
public:
    struct Expected {
        QString Text;
        int Answer;
    };

    TBoxRecorder()
    {
        Active() = this;
        SetMessageResponder([this](const TMessageBox &box) {
            Shown.append(box);
            for (int i = 0; i < FExpected.size(); ++i) {
                if (FExpected[i].Text == box.Text)
                    return FExpected.takeAt(i).Answer;
            }
            FUnexpected.append(box.Text);
            return int(box.Buttons & ButtonBit(mbCancel) ? mbCancel : mbOK);
        });
    }
    // A recorder that was replaced by a newer one leaves the newer one's responder in place.
    ~TBoxRecorder()
    {
        if (Active() != this)
            return;
        Active() = nullptr;
        SetMessageResponder(AnswerUnrecordedBox);
    }

    // Announces a box with this text and the button that answers it.
    void Expect(const QString &text, int answer = mbOK) { FExpected.append({text, answer}); }

    QStringList Unexpected() const { return FUnexpected; }
    QStringList Missing() const
    {
        QStringList texts;
        for (const Expected &e : FExpected)
            texts.append(e.Text);
        return texts;
    }
    // True when every announced box appeared and no other did.
    bool AllAsExpected() const { return FUnexpected.isEmpty() && FExpected.isEmpty(); }

    QList<TMessageBox> Shown;

private:
    static TBoxRecorder *&Active()
    {
        static TBoxRecorder *active = nullptr;
        return active;
    }

    QList<Expected> FExpected;
    QStringList FUnexpected;
};

// Watchers of AnswerNextDialog that are still waiting belong to this generation; a watcher of
// an older one stops, so a watcher left by one test never answers the next test's dialog.
inline int &DialogWatchGeneration()
{
    static int generation = 0;
    return generation;
}

// Stops every watcher that still waits for its dialog.
inline void CancelDialogAnswers() { ++DialogWatchGeneration(); }

// Runs handler on the next modal dialog of type T once it is shown.
template <typename T>
void AnswerNextDialog(std::function<void(T *)> handler, int attempts = 200, int generation = -1)
{
    if (generation < 0)
        generation = DialogWatchGeneration();
    QTimer::singleShot(10, [handler, attempts, generation] {
        if (generation != DialogWatchGeneration())
            return;
        if (auto *dialog = qobject_cast<T *>(QApplication::activeModalWidget())) {
            handler(dialog);
        } else if (attempts > 0) {
            AnswerNextDialog<T>(handler, attempts - 1, generation);
        }
    });
}

// The rows of a note editor's line-break test: the stored note, the keys typed at its end and
// the note saved. A note is stored with CR LF line breaks; one that is not edited stays as it
// was stored.
inline void NoteLineBreakRows()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("saved");
    QTest::newRow("CR LF, unchanged") << "a\r\nb" << "" << "a\r\nb";
    QTest::newRow("LF of another copy, unchanged") << "a\nb" << "" << "a\nb";
    QTest::newRow("LF of another copy, edited") << "a\nb" << "c" << "a\r\nbc";
    QTest::newRow("typed line break") << "x" << "\ny" << "x\r\ny";
}

} // namespace TestSupport

// Like QTEST_MAIN, with isolated home folders and the program's own application object.
#define MORVA_TEST_MAIN(TestObject)                                                                \
    int main(int argc, char *argv[])                                                               \
    {                                                                                              \
        TestSupport::IsolateHome();                                                                \
        TApplication app(argc, argv);                                                              \
        SetMessageResponder(TestSupport::AnswerUnrecordedBox);                                     \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                   \
        TestObject tc;                                                                             \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&tc, argc, argv);                                                      \
    }
