#include "platform/services/WebHost.h"

#include <emscripten.h>
#include <fmt/format.h>

#include "platform/core/DataFolder.h"
#include "platform/core/Engine.h"
#include "platform/services/BrowserFileExchange.h"
#include "platform/services/BrowserLinkOpener.h"
#include "platform/services/BrowserMainLoop.h"
#include "platform/services/BrowserVibrator.h"

namespace {
WebHost* g_host = nullptr;

// Texts handed to the page stay valid until the next call.
const char* keep(std::string text) {
  static std::string kept;
  kept = std::move(text);
  return kept.c_str();
}
}  // namespace

// Called from web/page.js.
extern "C" {
EMSCRIPTEN_KEEPALIVE void brickwave_page_hidden(int hidden) {
  if (g_host) g_host->pageHidden(hidden != 0);
}
EMSCRIPTEN_KEEPALIVE const char* brickwave_state() {
  return keep(g_host ? g_host->stateText() : "{}");
}
EMSCRIPTEN_KEEPALIVE const char* brickwave_frames() {
  return keep(g_host ? g_host->frameText() : "{}");
}
}

std::unique_ptr<Host> Host::forThisBuild() {
  return std::make_unique<WebHost>();
}

WebHost::WebHost() : m_loop(std::make_unique<BrowserMainLoop>()) {
  g_host = this;
}

WebHost::~WebHost() {
  if (g_host == this) g_host = nullptr;
}

void WebHost::installServices(const Services::StandIns& options) {
  Services::installStandIns(options);
  Services::setLinkOpener(std::make_unique<BrowserLinkOpener>());
  Services::setVibrator(std::make_unique<BrowserVibrator>());
  Services::setFileExchange(std::make_unique<BrowserFileExchange>());
  DataFolder::setPersister([] { EM_ASM({ Module.brickwavePersist(); }); });
}

void WebHost::attach(Engine& engine) {
  m_engine = &engine;
  EM_ASM({ Module.brickwaveWatchPage(); });
}

MainLoop& WebHost::mainLoop() {
  return *m_loop;
}

void WebHost::pageHidden(bool hidden) {
  if (!m_engine || hidden == m_hidden) return;
  m_hidden = hidden;
  // Hidden is focus lost and the app in the background. Focus comes back with the window's
  // own focus event (SDL's), so coming back posts no second one.
  if (hidden) m_engine->postFocus(false);
  m_engine->postPause(hidden);
  // Hidden pages get no animation frames: the pause (the time stamp, the save) is played now.
  if (hidden) m_loop->runFrameNow();
}

std::string WebHost::stateText() const {
  return m_state ? m_state() : "{}";
}

std::string WebHost::frameText() const {
  return fmt::format("{{\"firstFrameMs\":{},\"workMs\":[{}]}}", m_loop->firstFrameMilliseconds(),
                     fmt::join(m_loop->frameWork(), ","));
}

void WebHost::showFatalMessage(const std::string& message) {
  EM_ASM({ window.alert(UTF8ToString($0)); }, message.c_str());
}
