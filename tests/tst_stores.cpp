/*
 * Declares a test class without slots and runs it through MORVA_CORE_TEST_MAIN from the core test
 * support.
 */
#include "CoreTestSupport.h"
class Test_stores : public QObject {
    Q_OBJECT
};
MORVA_CORE_TEST_MAIN(Test_stores)
#include "tst_stores.moc"
