#include "mission/TextTyper.h"

#include <cstddef>

#include "platform/audio/AudioSource.h"
#include "platform/core/GameClock.h"
#include "platform/ui/Text.h"

namespace {

// Length in bytes of the UTF-8 character starting at `at`: never splits a
// character, and a broken sequence is typed one byte at a time.
size_t CharacterLength(const std::string& text, size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    size_t length = 1;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
    }
    size_t taken = 1;
    while (taken < length && at + taken < text.size() &&
           (static_cast<unsigned char>(text[at + taken]) & 0xC0) == 0x80) {
        ++taken;
    }
    return taken;
}

}  // namespace

void TextTyper::Update() {
    if (textt && myText && textt->text() == *myText) {
        StartRoutine(SwitchOff());
    }
}

void TextTyper::StartTexting(const std::string& s) {
    StopTypingAndSwitchOff();
    myText = s;
    if (textt) {
        textt->SetText("");
    }
    Schedule([this] { Method(); }, 0.5);
}

void TextTyper::StartTexting(const std::string& s, float startDelay) {
    StopTypingAndSwitchOff();
    if (textt) {
        textt->SetText("");
    }
    myText = s;
    Schedule([this] { Method(); }, startDelay);
}

void TextTyper::Stop() {
    StopTypingAndSwitchOff();
}

void TextTyper::Method() {
    // Two starts scheduled close together must not type the text twice over:
    // the later start takes over from the beginning.
    StopTypingAndSwitchOff();
    if (textt) {
        textt->SetText("");
    }
    StartRoutine(TypeText());
}

engine::Routine TextTyper::TypeText() {
    const std::string text = myText.value_or("");
    // Each character is due a fixed pause after the one before it, so a long text
    // keeps its pace instead of losing part of a frame at every letter.
    double due = engine::GameClock::now;
    for (size_t at = 0; at < text.size();) {
        const size_t length = CharacterLength(text, at);
        if (textt) {
            textt->SetText(textt->text() + text.substr(at, length));
        }
        at += length;
        PlayTypingSound();
        due += letterPause;
        co_await engine::Wait{due - engine::GameClock::now};
    }
}

engine::Routine TextTyper::SwitchOff() {
    co_await engine::Wait{1.0};
    SetEnabled(false);
}

void TextTyper::StopTypingAndSwitchOff() {
    // The typing and the switch-offs are this component's only routines.
    StopRoutines();
}

void TextTyper::PlayTypingSound() {
    if (audioSource && typingSound) {
        audioSource->PlayOneShot(typingSound);
    }
}
