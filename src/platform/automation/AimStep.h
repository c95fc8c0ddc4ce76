#pragma once

namespace engine {

class ScriptRunner;

// Adds the automation script's `aim PATH [UP] [LEAD]` step: turns the player's view, through the same
// look input a drag gives, until the screen centre lies on the object at PATH (UP metres above it, to
// hold over for the drop; LEAD seconds ahead of where it is heading, for a running target). It takes
// a few frames, like a quick flick of the finger.
// Also adds `sweep PATH SPEED [UP] [LEAD]`: the same turn at a thumb's pace, never faster than SPEED
// screen heights a second at the view's zoom, taking as many frames as that needs; a script that
// moves the view by sweeps alone plays as a player does, who must turn to find each target.
// And `framed PATH DEGREES`: fails unless the object at PATH is on screen in the player's view
// and at least DEGREES from the screen centre, so a script can prove an opening view makes the
// player look for his target.
void AddAimStep(ScriptRunner& runner);

}  // namespace engine
