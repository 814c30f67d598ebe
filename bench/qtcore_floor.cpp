// The floor under zanto-cli's start: a program that loads QtCore, makes one QString and ends.
#include <QString>

#include <cstdio>

int main(int argc, char **)
{
    std::puts(qPrintable(QString::number(argc)));
    return 0;
}
