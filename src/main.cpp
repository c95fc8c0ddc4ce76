/*
 * Parses the options, checks the shipped data, then sets up and runs the game; a status from
 * parsing or a failed check ends the program before the App exists.
 */
#include <exception>
#include <iostream>

#include "content/startup/GameStart.h"
#include "platform/app/App.h"
#include "platform/app/AppOptions.h"

int main(int argc, char** argv) {
    engine::AppOptions options;
    if (auto status = engine::AppOptions::Parse(argc, argv, options)) {
        return *status;
    }
    try {
        content::CheckShippedData();
    } catch (const std::exception& error) {
        std::cerr << "sniper: " << error.what() << "\n";
        return 1;
    }
    engine::App app(options);
    content::SetUpGame(app);
    return app.Run();
}
