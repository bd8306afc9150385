#include "ui/startup.h"

// The tool reads no command line.
int main() {
    return klanglupe::runKlanglupe();
}
