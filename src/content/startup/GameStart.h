#pragma once

namespace engine {
class App;
}

namespace content {

// Every shipped data file the game cannot play without, read once before any window opens, so
// a file the game cannot use is refused there (the exception names the file, the entry and the
// reason) and never half-way through building a menu. The tables read lazily later come from
// these same reads. The advert and game-services configurations are checked by start-up as it
// makes those services: a refused one switches its service off, with the same words, and the
// game plays without it.
void CheckShippedData();

// Gives the app the game's window, sound device, focus handler, start-up hooks and scenes:
// everything `main` does between making the app and running it, so the start-up benchmark
// times the same path.
void SetUpGame(engine::App& app);

}  // namespace content
