/*
 * Starts the application and runs its event loop. If InitInstance fails, the program exits with
 * status 1 before the loop starts.
 */
#include "SkedApp.h"

int main(int argc, char** argv)
{
    CSkedApp app(argc, argv);
    if (!app.InitInstance())
        return 1;
    return CSkedApp::exec();
}
