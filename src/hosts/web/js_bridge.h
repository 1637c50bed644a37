// The page's side of the web host: functions the shell's library (shell/library.js) gives the
// game. Colours cross as packed 0xRRGGBBAA; strings as UTF-8.
#pragma once

#include <cstdint>

extern "C" {
// Drawing on the canvas's 2D context, in canvas units under the camera's transform.
void ws_camera(float scale, float ox, float oy);
void ws_fill_rect(float x, float y, float w, float h, std::uint32_t rgba);
void ws_fill_round_rect(float x, float y, float w, float h, float radius, std::uint32_t rgba);
void ws_stroke_round_rect(float x, float y, float w, float h, float radius, float width, std::uint32_t rgba);
void ws_fill_circle(float x, float y, float radius, std::uint32_t rgba);
// Several convex polygons filled as one shape (their union), so the seams between the pieces
// of a pictogram show no background; `counts` holds each one's number of points.
void ws_fill_polygons(const float* xy, const int* counts, int polygons, std::uint32_t rgba);
void ws_line(float ax, float ay, float bx, float by, float width, std::uint32_t rgba);
void ws_gradient(float x, float y, float w, float h, std::uint32_t top, std::uint32_t bottom);
void ws_text(const char* text, float x, float y, float px, std::uint32_t rgba);
float ws_text_width(const char* text, float px);
// The face's capital height and line box (ascent, descent) per pixel of size.
float ws_font_metric(int which);
void ws_clip(float x, float y, float w, float h);
void ws_unclip();
// The same, in device pixels with no camera.
void ws_device_fill(float x, float y, float w, float h, std::uint32_t rgba);
void ws_device_clip(float x, float y, float w, float h);

// Stored values: the IndexedDB records the page read before the game started.
// The record's text (malloc'd, the caller frees; `size` its bytes), or null when there is
// none or when it holds a value that is not text (then `size` is -1).
char* ws_blob_read(const char* key, int* size);
// Starts a transaction that reads the stored record and puts `text` under `key`, merged with
// what it found. 0 when the page knows the database is refusing commits (one was refused and
// none has gone through since): the text is still tried, and the page tells the game when a
// commit is refused.
int ws_blob_write(const char* key, const char* text);
// Moves the value under `key` to `aside` in one transaction, whatever it is.
void ws_blob_move(const char* key, const char* aside);
void ws_blob_remove(const char* key);
// 0 when the browser refused the database (private browsing, storage off).
int ws_storage_ok();
// A quiet line over the game, shown once.
void ws_notice(const char* text);

// Sound through WebAudio: clips handed over once, played by name.
void ws_audio_clip(const char* name, const float* samples, int count, int rate);
void ws_audio_play(const char* name, float volume);
void ws_audio_stop_all();
// The audio context's rate once a touch created it (0 before).
int ws_audio_rate();

// Where the layout put its parts, in canvas units (offsets of the top bar, the board's part,
// the panels; the canvas's size), for the page and its tests.
void ws_fit(float topX, float topY, float playX, float playY, float panelX, float panelY, float width, float height,
            float sideX, float sideY);

// The accessible mirror: the tree as JSON when it changed, and what to say (with a vibration
// of `vibrateMs`, 0 for none).
void ws_mirror(const char* json);
void ws_announce(const char* text, int vibrateMs);

// Links open in a new tab.
void ws_open_url(const char* url);
void ws_log(const char* line, int error);
double ws_now_ms();
}
