// The tespr program: set-up, the demo company, and running procedures by their export names.
#include <filesystem>
#include <iostream>
#include <string>

#include "platform/runtime/Clock.h"
#include "platform/runtime/Decimal.h"

namespace {

int demo(int argc, char** argv)
{
    namespace fs = std::filesystem;
    fs::path folder = argc > 2 ? fs::path(argv[2]) : fs::temp_directory_path() / "tespr-demo";
    fs::create_directories(folder);
    tespr::SystemClock clock;
    tespr::Date today = clock.today();
    std::cout << "tespr demo company folder: " << fs::absolute(folder).string() << "\n"
              << "today: " << today.month() << "/" << today.day() << "/" << today.year() << "\n"
              << "40 hours at 23.175: " << (tespr::Decimal(40) * tespr::Decimal("23.175")).round(2).toString()
              << "\n";
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    std::string command = argc > 1 ? argv[1] : "";
    if (command == "demo")
        return demo(argc, argv);
    std::cerr << "usage: tespr demo [folder]\n";
    return 2;
}
