// The state machine's steps that reach up into the screens and the battle: what each state
// does on entry, and where the player's result is shown. The managers below only announce
// (a state switch, a level's result); Wire hands these steps to them.
#pragma once

namespace game {

class GameFlow {
public:
    /// Hands the steps below to the state manager and the player manager. Call it once the
    /// game's component types are registered; calling it again changes nothing.
    static void Wire();

    /// The entry of the state just switched to: closes the open windows of groups 0 to 4,
    /// by group, then opens the state's window (Battle also starts the battle); a value
    /// without a state logs "Undefined:" and its number and opens nothing.
    static void EnterState();
    /// Fills the game-over window with the level's result and marks it closed, so that the
    /// coming switch to GameOver opens it even when it is marked open.
    static void ShowResult(bool isSuccess);

    /// Window groups closed on every switch: one per GameState value.
    static constexpr int kGroupCount = 5;
};

} // namespace game
