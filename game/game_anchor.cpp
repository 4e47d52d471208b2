// Keeps the game library non-empty while its rooms are still being filled.
namespace game {
int anchor() { return 0; }
}  // namespace game
