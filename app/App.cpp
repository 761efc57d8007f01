#include "app/App.h"

#include <cstdio>

#include "content/Content.h"

namespace app {

int Run(int, char**) {
    content::RegisterAll();
    std::puts("fortress");
    return 0;
}

}  // namespace app
