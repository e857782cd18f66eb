/*
 * Registers a test class with a single empty placeholder slot.
 */
#include "TestSupport.h"

class Test_config_dialog : public QObject {
    Q_OBJECT
private slots:
    void placeholder() {}
};

MORVA_TEST_MAIN(Test_config_dialog)
#include "tst_config_dialog.moc"
