#include "TestSupport.h"

class Test_database : public QObject {
    Q_OBJECT
private slots:
    void placeholder() {}
};

MORVA_TEST_MAIN(Test_database)
#include "tst_database.moc"
