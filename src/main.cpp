#include "content/GameScenes.h"
#include "platform/app/App.h"
#include "platform/app/AppOptions.h"

int main(int argc, char** argv) {
    engine::AppOptions options;
    if (auto status = engine::AppOptions::Parse(argc, argv, options)) {
        return *status;
    }
    engine::App app(options);
    app.SetSceneRegistration(content::RegisterGameScenes);
    return app.Run();
}
