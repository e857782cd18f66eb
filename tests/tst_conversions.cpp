/*
 * Registers a test class with a single empty placeholder slot.
 */
#include "TestSupport.h"

class Test_conversions : public QObject {
    Q_OBJECT
private slots:
    void placeholder() {}
};

MORVA_TEST_MAIN(Test_conversions)
#include "tst_conversions.moc"
