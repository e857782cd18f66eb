/*
 * Registers a test class whose one slot is empty and runs it through MORVA_TEST_MAIN.
 */
#include "TestSupport.h"

class Test_help : public QObject {
    Q_OBJECT
private slots:
    void placeholder() {}
};

MORVA_TEST_MAIN(Test_help)
#include "tst_help.moc"
