// A growing in-memory SDL_RWops for SDL's and SDL_image's savers.
#include "image_file.h"

#include "late_libraries.h"

#include <cstring>

namespace desktop {
namespace {

struct Buffer {
  std::string bytes;
  Sint64 at = 0;
};

Buffer& Of(SDL_RWops* rw) { return *static_cast<Buffer*>(rw->hidden.unknown.data1); }

Sint64 Size(SDL_RWops* rw) { return Sint64(Of(rw).bytes.size()); }

Sint64 Seek(SDL_RWops* rw, Sint64 offset, int whence) {
  Buffer& b = Of(rw);
  const Sint64 base = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? b.at : Sint64(b.bytes.size());
  if (base + offset < 0) return SDL_SetError("seek before the start");
  b.at = base + offset;
  return b.at;
}

size_t Read(SDL_RWops*, void*, size_t, size_t) { return 0; }

// The BMP saver seeks back to fill in its header: a write lands at the position, not the end.
size_t Write(SDL_RWops* rw, const void* data, size_t size, size_t count) {
  Buffer& b = Of(rw);
  const std::size_t n = size * count;
  if (b.bytes.size() < std::size_t(b.at) + n) b.bytes.resize(std::size_t(b.at) + n);
  if (n > 0) std::memcpy(b.bytes.data() + b.at, data, n);
  b.at += Sint64(n);
  return count;
}

int Close(SDL_RWops* rw) {
  SDL_FreeRW(rw);
  return 0;
}

}  // namespace

bool EncodeImage(SDL_Surface* surface, bool png, std::string& bytes) {
  Buffer buffer;
  SDL_RWops* rw = SDL_AllocRW();
  if (rw == nullptr) return false;
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->hidden.unknown.data1 = &buffer;
  rw->size = Size;
  rw->seek = Seek;
  rw->read = Read;
  rw->write = Write;
  rw->close = Close;
  // The PNG saver comes from the image library, opened on first use.
  const ImageLibrary* image = png ? Image() : nullptr;
  if (png && image == nullptr) {
    SDL_FreeRW(rw);
    return false;
  }
  // Both savers close the stream (the last argument), whether they succeed or not.
  const bool ok = (png ? image->SavePNG_RW(surface, rw, 1) : SDL_SaveBMP_RW(surface, rw, 1)) == 0;
  if (ok) bytes = std::move(buffer.bytes);
  return ok;
}

}  // namespace desktop
