#include "application.h"

#include <QApplication>

namespace vorna::engine {

namespace {

QApplication *s_ownApplication = nullptr;
int s_users = 0;

}  // namespace

void ensureApplication()
{
    if (QCoreApplication::instance())
        return;
    // Qt sees only the program name: the command line belongs to the app library.
    static int argc = 1;
    static char programName[] = "vorna";
    static char *argv[] = {programName, nullptr};
    s_ownApplication = new QApplication(argc, argv);
}

void retainApplication()
{
    ensureApplication();
    ++s_users;
}

void releaseApplication()
{
    if (--s_users > 0 || !s_ownApplication)
        return;
    delete s_ownApplication;
    s_ownApplication = nullptr;
}

}  // namespace vorna::engine
