// Program entry: the command line and the environment are not read.
#include "app/app_main.h"

int main()
{
    return app_main();
}
