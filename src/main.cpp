#include <memory>

#include "content/GameScenes.h"
#include "platform/app/App.h"
#include "platform/app/AppOptions.h"
#include "platform/app/SdlWindow.h"

int main(int argc, char** argv) {
    engine::AppOptions options;
    if (auto status = engine::AppOptions::Parse(argc, argv, options)) {
        return *status;
    }
    engine::App app(options);
    app.SetWindowFactory([](const engine::AppOptions&) { return std::make_unique<engine::SdlWindow>(); });
    app.SetSceneRegistration(content::RegisterGameScenes);
    return app.Run();
}
