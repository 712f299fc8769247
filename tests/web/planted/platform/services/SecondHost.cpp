// Planted: the second of two hosts built into both platforms.
std::unique_ptr<Host> Host::forThisBuild() {
  return nullptr;
}
