// Anchors the game library so it links while its subsystems are still being added.
namespace game {
const char* LibraryName() { return "game"; }
}  // namespace game
