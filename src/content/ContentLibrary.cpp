// Anchors the content library so it links while its builders are still being added.
namespace content {
const char* LibraryName() { return "content"; }
}  // namespace content
