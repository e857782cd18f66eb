#include "app/MorvaApplication.h"
#include "app/Unit_Morva.h"

int main(int argc, char *argv[])
{
    TApplication app(argc, argv);
    TForm_Morva form;
    form.show();
    return app.exec();
}
