#include "platform/window/host.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "display/page.h"
#include "platform/common/play/moment_numbers.h"
#include "platform/window/page_fill.h"
#include "platform/window/motion_overlay_view.h"
#include "platform/window/true_path.h"
#include "platform/window/guidance.h"
#include "platform/window/icon.h"
#include "platform/window/legacy_title.h"
#include "platform/window/screens.h"
#include "platform/window/terminal.h"
#include "platform/window/view.h"

namespace vuk {
namespace {

// The window's own icon, for the task bar and the window list.
void SetIcon(SDL_Window* window) {
  constexpr int kIconSize = 64;
  std::vector<std::uint8_t> rgba = DrawSmallIcon(kIconSize);
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), kIconSize, kIconSize, 32,
                                                          kIconSize * 4, SDL_PIXELFORMAT_RGBA32);
  if (icon == nullptr) return;  // a window without an icon is still the window
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
}

constexpr int kDefaultRefreshHz = 60;  // when the display does not say its rate
// The page is opaque: no alpha, and the format of an X window of 24-bit colour, so that the
// software renderer copies and stretches it without a conversion on the way.
constexpr Uint32 kTextureFormat = SDL_PIXELFORMAT_RGB888;
constexpr int kPauseMs = 500;          // the error stop's pause before its key wait
constexpr std::uint64_t kTitleEveryMs = 200;  // a sweep's position in the title, at most

bool IsSet(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

// Standard input is a virtual console of Linux (/dev/tty1 and so on), not a terminal window.
bool OnLinuxConsole() {
  const char* name = ttyname(STDIN_FILENO);
  return name != nullptr && std::strncmp(name, "/dev/tty", 8) == 0 &&
         std::isdigit(static_cast<unsigned char>(name[8])) != 0;
}

// The video drivers worth trying, as SDL's list: the ones whose display the environment
// names, and the Linux console's own when the program runs on one. SDL would otherwise fall
// back on its offscreen driver and "open" a window nobody sees; SDL_VIDEODRIVER set in
// the environment still chooses any driver, that one included.
std::string DisplayDrivers() {
  if (const char* chosen = std::getenv("SDL_VIDEODRIVER"); chosen != nullptr && *chosen) {
    return chosen;
  }
  std::string drivers;
  const auto add = [&drivers](const char* name) {
    if (!drivers.empty()) drivers.push_back(',');
    drivers.append(name);
  };
  if (IsSet("DISPLAY")) add("x11");
  if (IsSet("WAYLAND_DISPLAY")) add("wayland");
  if (drivers.empty() && OnLinuxConsole()) add("KMSDRM");
  return drivers;
}

// Where the display was looked for, for the message when it is not there.
std::string DisplayNamed() {
  std::string where;
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    if (!IsSet(name)) continue;
    where.append(where.empty() ? " (" : ", ").append(name).append("=").append(std::getenv(name));
  }
  return where.empty() ? where : where + ")";
}

}  // namespace

struct WindowHost::Sdl {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;

  // Starts SDL's video; throws WindowUnavailable when there is no display to use.
  Sdl() {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");  // the signal watch has them
    // A window of its own for the page; the software renderer starts far faster than a GL
    // context and scales 640 x 480 with ease. The environment may still choose another.
    SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_DEFAULT);
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    const std::string drivers = DisplayDrivers();
    if (drivers.empty()) {
      throw WindowUnavailable{"no display (neither DISPLAY nor WAYLAND_DISPLAY is set)"};
    }
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, drivers.c_str(), SDL_HINT_DEFAULT);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
      WindowUnavailable unavailable{SDL_GetError() + DisplayNamed()};
      SDL_Quit();  // what the failed start left behind
      throw unavailable;
    }
  }

  ~Sdl() {
    if (texture != nullptr) SDL_DestroyTexture(texture);
    if (renderer != nullptr) SDL_DestroyRenderer(renderer);
    if (window != nullptr) SDL_DestroyWindow(window);
    SDL_Quit();
  }
  Sdl(const Sdl&) = delete;
  Sdl& operator=(const Sdl&) = delete;
};

SDL_Window* WindowHost::window() const { return sdl_->window; }
SDL_Renderer* WindowHost::renderer() const { return sdl_->renderer; }

int WindowHost::OpeningDisplay() {
  std::vector<ScreenArea> screens;
  for (int i = 0, n = SDL_GetNumVideoDisplays(); i < n; ++i) {
    SDL_Rect r{};
    SDL_GetDisplayBounds(i, &r);
    screens.push_back({r.x, r.y, r.w, r.h});
  }
  if (options_.screen > 0) {
    if (options_.screen > static_cast<int>(screens.size())) {
      throw ScreenNotThere{NoSuchScreen(options_.screen, screens)};
    }
    return options_.screen - 1;
  }
  int x = 0, y = 0;
  SDL_GetGlobalMouseState(&x, &y);
  return ScreenUnder(screens, x, y);
}

WindowHost::WindowHost(const WindowOptions& options, std::vector<ScriptedKey> script,
                       LessonStatus& lesson, std::optional<LessonValues> typed)
    : options_(options),
      lesson_(lesson),
      keyboard_(std::move(script),
                typed ? std::optional<LessonTyping>(LessonTyping(std::move(*typed), false))
                      : std::nullopt),
      player_(options.autoSeconds) {
  scriptKeys_ = keyboard_.ScriptSize();
  sdl_ = std::make_unique<Sdl>();
  const int display = OpeningDisplay();
  int scale = options_.scale;
  SDL_Rect usable{0, 0, kPageWidth, kPageHeight};
  const bool screenKnown = SDL_GetDisplayUsableBounds(display, &usable) == 0;
  // Full screen the page has the whole screen; a window only what the panels leave.
  SDL_Rect room = usable;
  if (options_.fullscreen) SDL_GetDisplayBounds(display, &room);
  if (scale <= 0) {
    scale = DefaultScale(usable.w, usable.h);
  } else if (screenKnown) {
    // A window larger than the screen would reach off it; full screen it would be cut.
    const int fitting = FittingScale(scale, room.w, room.h);
    if (fitting < scale) {
      Warn("vuk: --scale " + std::to_string(scale) + " does not fit the screen (" +
           std::to_string(room.w) + " x " + std::to_string(room.h) + "): scale " +
           std::to_string(fitting) + " is used\n");
      scale = fitting;
    }
  }
  if (options_.fullscreen && options_.scale > 0) fixedScale_ = scale;
  Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE;
  int w = kPageWidth * scale, h = kPageHeight * scale;
  if (options_.fullscreen) {
    flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // The screen's own size too, for a desktop without a window manager to make it full.
    SDL_DisplayMode desktop{};
    if (SDL_GetDesktopDisplayMode(display, &desktop) == 0) {
      w = desktop.w;
      h = desktop.h;
    }
  }
  const std::string title = LessonText(titled_, options_.language);
  // Full screen goes to the screen the window is on: its top left corner, so that no
  // window manager's placement can move it to another.
  const int at = options_.fullscreen ? static_cast<int>(SDL_WINDOWPOS_UNDEFINED_DISPLAY(display))
                                     : static_cast<int>(SDL_WINDOWPOS_CENTERED_DISPLAY(display));
  int x = at, y = at;
  if (options_.fullscreen && screenKnown) {
    SDL_Rect bounds{};
    SDL_GetDisplayBounds(display, &bounds);
    x = bounds.x;
    y = bounds.y;
  }
  sdl_->window = SDL_CreateWindow(title.c_str(), x, y, w, h, flags);
  if (sdl_->window == nullptr) throw WindowUnavailable{SDL_GetError()};
  SetLegacyTitle(sdl_->window, title);
  SDL_SetWindowMinimumSize(sdl_->window, kPageWidth, kPageHeight);
  SetIcon(sdl_->window);
  displayLoss_.Start(sdl_->window);
  // No vsync: the software renderer cannot wait for the display, and the frames are timed
  // here (see Erasing) so that nothing else waits for one.
  sdl_->renderer = SDL_CreateRenderer(sdl_->window, -1, 0);
  if (sdl_->renderer == nullptr) throw WindowUnavailable{SDL_GetError()};
  sdl_->texture = SDL_CreateTexture(sdl_->renderer, kTextureFormat,
                                    SDL_TEXTUREACCESS_STREAMING, kPageWidth, kPageHeight);
  if (sdl_->texture == nullptr) throw WindowUnavailable{SDL_GetError()};
  shown_.assign(static_cast<std::size_t>(kPageWidth) * kPageHeight, 0);

  for (std::size_t i = 0; i < colours_.size(); ++i) {
    const Rgb& c = kPalette[i];
    colours_[i] = 0xFF000000u | Uint32{c.r} << 16 | Uint32{c.g} << 8 | Uint32{c.b};
  }
  FillTexture(0, kPageHeight);  // a new texture's pixels are undefined: black, as shown_
  SDL_DisplayMode mode{};
  int hz = kDefaultRefreshHz;
  if (SDL_GetWindowDisplayMode(sdl_->window, &mode) == 0 && mode.refresh_rate > 0) {
    hz = mode.refresh_rate;
  }
  pacer_ = FramePacer(hz);

  events_.Watch(sdl_->window);
  signalEvent_ = SDL_RegisterEvents(1);
  signals_.Start(signalEvent_, events_.WakeFd());
  SDL_StartTextInput();
  player_.StartRun();
  Present();  // the window opens black, as the page starts
}

WindowHost::~WindowHost() {
  signals_.Stop();
  beeper_.Close();
  sdl_.reset();
}

void WindowHost::Present() {
  PutPage();
  pacer_.Shown(FramePacer::Clock::now());
}

void WindowHost::PutPage() {
  unshown_ = false;
  const Page& page = TheDisplay().page;
  // Only what changed since the last frame is enlarged again: a sweep's position changes a
  // few short spans, and the texture of a filled full screen is several times the page.
  int first = kPageHeight, end = 0;
  for (int y = 0; y < kPageHeight; ++y) {
    const auto row = shown_.begin() + static_cast<long>(y) * kPageWidth;
    const auto now = page.pixels.begin() + static_cast<long>(y) * kPageWidth;
    const auto from = std::mismatch(row, row + kPageWidth, now).first;
    PageFill::Span& span = changed_[static_cast<std::size_t>(y)];
    span = {};
    if (from == row + kPageWidth) continue;
    int last = kPageWidth - 1;
    while (row[last] == now[last]) --last;
    span = PageFill::Span{static_cast<int>(from - row), last + 1};
    std::copy(now + span.first, now + span.end, row + span.first);
    first = std::min(first, y);
    end = y + 1;
  }
  if (first < end) FillTexture(first, end, &changed_);
  ShowLastFrame();
}

void WindowHost::FillTexture(int firstRow, int endRow,
                             const std::vector<PageFill::Span>* changed) {
  if (!exact_) {  // the page filled at the screen's size, copied as it is
    const PageFill::Rows rows = fill_.Update(shown_.data(), changed, colours_);
    if (rows.first >= rows.end) return;
    const SDL_Rect band{0, rows.first, fill_.width(), rows.end - rows.first};
    SDL_UpdateTexture(sdl_->texture, &band,
                      fill_.pixels() + static_cast<std::size_t>(rows.first) * fill_.width(),
                      fill_.width() * static_cast<int>(sizeof(Uint32)));
    return;
  }
  void* pixels = nullptr;
  int pitch = 0;
  const int k = prescale_;
  const SDL_Rect band{0, firstRow * k, kPageWidth * k, (endRow - firstRow) * k};
  if (SDL_LockTexture(sdl_->texture, &band, &pixels, &pitch) != 0) return;
  for (int y = firstRow; y < endRow; ++y) {
    auto* first =
        static_cast<unsigned char*>(pixels) + static_cast<long>(y - firstRow) * k * pitch;
    auto* row = reinterpret_cast<Uint32*>(first);
    const std::uint8_t* colour = &shown_[static_cast<std::size_t>(y) * kPageWidth];
    for (int x = 0; x < kPageWidth; ++x) {
      std::fill_n(row + static_cast<long>(x) * k, k, colours_[colour[x] & 15]);
    }
    for (int dy = 1; dy < k; ++dy) {
      std::memcpy(first + static_cast<long>(dy) * pitch, first,
                  static_cast<std::size_t>(kPageWidth) * k * sizeof(Uint32));
    }
  }
  SDL_UnlockTexture(sdl_->texture);
}

void WindowHost::ShowLastFrame() {
  int w = kPageWidth, h = kPageHeight;
  SDL_GetRendererOutputSize(sdl_->renderer, &w, &h);  // device pixels: right on HiDPI too
  if (black_) {  // the presenter's black screen: nothing at all
    SDL_SetRenderDrawColor(sdl_->renderer, 0, 0, 0, 255);
    SDL_RenderClear(sdl_->renderer);
    SDL_RenderPresent(sdl_->renderer);
    return;
  }
  const bool sharp = options_.sharp || fixedScale_ > 0;
  const PageView view = sharp ? SharpView(w, h, fixedScale_) : FilledView(w, h);
  // At a whole-number scale the texture is the page enlarged by it, copied as exact squares;
  // else it is the page filled at the screen's own size (PageFill), copied pixel for pixel.
  const bool exact =
      view.rect.w == kPageWidth * view.prescale && view.rect.h == kPageHeight * view.prescale;
  const int textureW = exact ? kPageWidth * view.prescale : view.rect.w;
  const int textureH = exact ? kPageHeight * view.prescale : view.rect.h;
  if (exact != exact_ || textureW != textureW_ || textureH != textureH_ ||
      view.prescale != prescale_) {
    SDL_Texture* texture = SDL_CreateTexture(sdl_->renderer, kTextureFormat,
                                             SDL_TEXTUREACCESS_STREAMING, textureW, textureH);
    if (texture != nullptr) {
      SDL_DestroyTexture(sdl_->texture);
      sdl_->texture = texture;
      exact_ = exact;
      textureW_ = textureW;
      textureH_ = textureH;
      prescale_ = view.prescale;
      if (!exact) fill_.Resize(textureW, textureH, view.prescale);
      FillTexture(0, kPageHeight);
    }
  }
  // No blending: the page is opaque, and SDL's fast copies take only unblended ones.
  SDL_SetTextureBlendMode(sdl_->texture, SDL_BLENDMODE_NONE);
  SDL_SetTextureScaleMode(sdl_->texture, SDL_ScaleModeNearest);
  const SDL_Rect target{view.rect.x, view.rect.y, view.rect.w, view.rect.h};
  SDL_SetRenderDrawColor(sdl_->renderer, 0, 0, 0, 255);  // the border is black
  SDL_RenderClear(sdl_->renderer);
  SDL_RenderCopy(sdl_->renderer, sdl_->texture, nullptr, &target);
  const MomentNumbers numbers = ReadMomentNumbers(lesson_.point());
  if (options_.boldTraces) DrawBoldTraces(sdl_->renderer, target, TracePoints(shown_.data()));
  if (showTruePath_ && numbers.AP && numbers.L) {
    DrawTruePath(sdl_->renderer, target, *numbers.AP, *numbers.L);
  }
  if (options_.velocities || options_.rolling) {
    const OverlayPoint p = showTruePath_ ? OverlayPoint::TruePath : OverlayPoint::DrawnPath;
    if (const std::optional<MotionOverlay> overlay = OverlayOf(numbers, p)) {
      DrawMotionOverlay(sdl_->renderer, target, *overlay, options_.velocities, options_.rolling);
    }
  }
  DrawAround(w, h, view.rect);
  bar_.Draw(sdl_->renderer, player_, numbers, SDL_GetTicks64(), options_.language);
  SDL_RenderPresent(sdl_->renderer);
}

void WindowHost::HandleEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) Handle(event);
}

bool WindowHost::WaitForEvent(int limitMs) {
  // A tone still sounding sets a time limit too, to let the audio device go after it.
  const int toneLeft = beeper_.MillisecondsLeft();
  int timeout = limitMs;
  if (toneLeft >= 0) {
    const int tone = std::max(toneLeft, 1);
    timeout = timeout < 0 ? tone : std::min(timeout, tone);
  }
  SDL_Event event;
  const bool came = events_.Next(event, timeout);
  if (came) Handle(event);
  beeper_.Idle();
  return came;
}

void WindowHost::WaitUntil(FramePacer::Clock::time_point due) {
  for (auto now = FramePacer::Clock::now(); now < due; now = FramePacer::Clock::now()) {
    const auto ms = std::chrono::ceil<std::chrono::milliseconds>(due - now).count();
    SDL_Event event;
    if (events_.Next(event, static_cast<int>(ms))) Handle(event);
  }
}

void WindowHost::WaitEvents(int ms) {
  const std::uint64_t end = SDL_GetTicks64() + static_cast<std::uint64_t>(ms);
  for (std::uint64_t now = SDL_GetTicks64(); now < end; now = SDL_GetTicks64()) {
    SDL_Event event;
    if (events_.Next(event, static_cast<int>(end - now))) Handle(event);
  }
}

int WindowHost::WakeInMs() const {
  int limit = bar_.drawn() ? std::max(bar_.MillisecondsLeft(SDL_GetTicks64()), 0) : -1;
  if (const auto due = player_.DueAt()) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(due.value() -
                                                                 Player::Clock::now());
    const int ms = static_cast<int>(std::clamp<long long>(left.count(), 0, 1 << 30));
    limit = limit < 0 ? ms : std::min(limit, ms);
  }
  return limit;
}

void WindowHost::HideBarWhenDue() {
  if (bar_.drawn() && !bar_.Visible(SDL_GetTicks64())) ShowLastFrame();
}

bool WindowHost::HandlePlayerEvent(const SDL_Event& event) {
  const auto control = [this](PlayerControl c, int argument = 0) {
    if (c == PlayerControl::GoTo) {  // only the last place the thumb was dragged to counts
      std::erase_if(controls_, [](const auto& p) { return p.first == PlayerControl::GoTo; });
    }
    controls_.emplace_back(c, argument);
  };
  // The mouse in the window's coordinates; the bar in the output's device pixels.
  const auto toOutput = [this](int& x, int& y) {
    int ww = 1, wh = 1, ow = 1, oh = 1;
    SDL_GetWindowSize(sdl_->window, &ww, &wh);
    SDL_GetRendererOutputSize(sdl_->renderer, &ow, &oh);
    x = x * ow / std::max(ww, 1);
    y = y * oh / std::max(wh, 1);
    return LayOutBar(ow, oh, bar_.LabelChars(player_, options_.language));
  };
  const std::uint64_t now = SDL_GetTicks64();
  if (HandleScreenKey(event)) return true;
  switch (event.type) {
    case SDL_KEYDOWN:
      // The media keys: no key the program reads.
      switch (event.key.keysym.sym) {
        case SDLK_AUDIOPLAY: control(PlayerControl::Play); return true;
        case SDLK_AUDIOPREV: control(PlayerControl::Back); return true;
        case SDLK_AUDIONEXT: control(PlayerControl::Forward); return true;
        default: return false;
      }
    case SDL_MOUSEMOTION: {
      if (event.motion.xrel == 0 && event.motion.yrel == 0) return true;
      const bool wasShown = bar_.drawn();
      bar_.Touched(now);
      int x = event.motion.x, y = event.motion.y;
      const BarLayout layout = toOutput(x, y);
      bar_.Hovered(y >= layout.bar.y);
      if (dragging_) {
        control(PlayerControl::GoTo, static_cast<int>(TimelineMoment(layout, x, bar_.Span(player_))));
      } else if (!wasShown) {
        ShowLastFrame();
      }
      return true;
    }
    case SDL_MOUSEBUTTONDOWN: {
      if (event.button.button == SDL_BUTTON_X1) control(PlayerControl::Back);
      if (event.button.button == SDL_BUTTON_X2) control(PlayerControl::Forward);
      if (event.button.button == SDL_BUTTON_RIGHT) {
        // The right button shows or hides the true path of P (the bar's buttons are the
        // left one's).
        showTruePath_ = !showTruePath_;
        bar_.Touched(now);  // as any press, it keeps the bar shown
        titled_ = {};
        ShowWhereTheLessonIs(true);
        ShowLastFrame();
      }
      if (event.button.button != SDL_BUTTON_LEFT) return true;
      const bool wasShown = bar_.drawn();
      bar_.Touched(now);
      int x = event.button.x, y = event.button.y;
      const BarLayout layout = toOutput(x, y);
      // A double click on the page (each second click of a run of them, as clicks come
      // quickly at one place).
      if (event.button.clicks % 2 == 0 && HitBar(layout, x, y) == BarPart::None) {
        fullscreen_.Toggle(sdl_->window);
        return true;
      }
      if (!wasShown) {  // the first press shows the bar; the next ones are its
        ShowLastFrame();
        return true;
      }
      switch (HitBar(layout, x, y)) {
        case BarPart::Restart: control(PlayerControl::Restart); break;
        case BarPart::Back: control(PlayerControl::Back); break;
        case BarPart::Play: control(PlayerControl::Play); break;
        case BarPart::Forward: control(PlayerControl::Forward); break;
        case BarPart::Slower: control(PlayerControl::Speed, player_.speed() - 1); break;
        case BarPart::Faster: control(PlayerControl::Speed, player_.speed() + 1); break;
        case BarPart::Timeline:
          dragging_ = true;
          player_.Scrub(true);
          control(PlayerControl::GoTo, static_cast<int>(TimelineMoment(layout, x, bar_.Span(player_))));
          break;
        case BarPart::Bar:
        case BarPart::None:
          break;
      }
      return true;
    }
    case SDL_MOUSEBUTTONUP:
      if (event.button.button == SDL_BUTTON_LEFT && dragging_) {
        dragging_ = false;
        player_.Scrub(false);
      }
      return true;
    case SDL_MOUSEWHEEL: {
      const int y = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y
                                                                    : event.wheel.y;
      for (int i = 0; i < std::abs(y); ++i) {
        control(y > 0 ? PlayerControl::Back : PlayerControl::Forward);
      }
      return true;
    }
    default:
      return false;
  }
}

void WindowHost::Obey() {
  // The controls pressed since the last look go together: once one asks for a fresh run,
  // those that go to a moment after it only move its target (300 turns of the wheel are one
  // replay, not 300); any other waits for the new run.
  bool seek = false;
  while (!controls_.empty()) {
    const auto [control, argument] = controls_.front();
    if (seek && control != PlayerControl::Back && control != PlayerControl::GoTo &&
        control != PlayerControl::Restart) {
      break;
    }
    controls_.pop_front();
    if (player_.Apply(control, argument)) seek = true;
  }
  if (seek) throw SeekRequested{};
  if (bar_.drawn()) ShowLastFrame();  // the bar shows the player as it stands
}

void WindowHost::Handle(const SDL_Event& event) {
  if (event.type == signalEvent_) throw WindowInterrupted{event.user.code};
  if (HandlePlayerEvent(event)) return;
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_TEXTINPUT: {
      const TypedKeys typed = translator_.Translate(event);
      keysPressed_ += static_cast<long>(typed.keys.size());
      for (const Key& key : typed.keys) keyboard_.Press(key);
      for (int i = 0; i < typed.unmapped; ++i) beeper_.Beep();
      break;
    }
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
        closed_ = true;
        throw ProgramEnd{EndKind::Normal, {}};
      }
      if (event.window.event == SDL_WINDOWEVENT_LEAVE) bar_.Hovered(false);
      if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
          event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        ShowLastFrame();
      }
      break;
    case SDL_QUIT:
      closed_ = true;
      throw ProgramEnd{EndKind::Normal, {}};
    default:
      break;
  }
}

void WindowHost::ShowWhereTheLessonIs(bool now) {
  const LessonPoint& point = lesson_.point();
  // A sweep's key wait adds the numbers to the title its position already has.
  const bool numbers = now && point.stage == Stage::Sweep;
  if (point == titled_ && numbers == titledNumbers_) return;
  // A sweep that does not wait moves on faster than anyone reads a title: it is told a
  // few times a second, not at every position.
  const std::uint64_t ticks = SDL_GetTicks64();
  if (!now && point.stage == titled_.stage && point.stage == Stage::Sweep &&
      point.sweep == titled_.sweep && ticks - titledAt_ < kTitleEveryMs) {
    return;
  }
  titled_ = point;
  titledAt_ = ticks;
  titledNumbers_ = numbers;
  // The numbers of the moment follow, in short, while a sweep waits for its key.
  std::string title = LessonText(point, options_.language);
  if (numbers) {
    const MomentNumbers moment = ReadMomentNumbers(point);
    const std::string said = MomentShort(moment, options_.language);
    if (!said.empty()) {
      title += " \xC2\xB7 " + said + " \xC2\xB7 " + ThetaDefinition(moment, options_.language);
    }
  }
  if (showTruePath_) {
    title += " \xC2\xB7 " + TruePathSentence(ReadMomentNumbers(point), options_.language);
  }
  SDL_SetWindowTitle(sdl_->window, title.c_str());
  SetLegacyTitle(sdl_->window, title);
  ShowGuidance(panel_, point, showTruePath_, options_.language);
  PanelChanged();
}

Key WindowHost::WaitKey(KeyWait why) {
  HandleEvents();
  if (const std::optional<Key> key = player_.KeyReplayedAt(why)) return *key;  // replaying
  WaitBegins();
  ShowWhereTheLessonIs(true);
  pacer_.Restart();
  if (pacer_.changed() || unshown_) Present();
  for (;;) {
    Obey();
    if (const std::optional<Key> key = player_.NextKey(keyboard_, why)) {
      WaitEnds();
      SayWhenBranched();
      return *key;
    }
    WaitForEvent(WakeInMs());
    HideBarWhenDue();
  }
}

std::optional<Key> WindowHost::PollKey() {
  if (player_.silent()) return player_.PollSilent();
  HandleEvents();
  const std::optional<Key> key = keyboard_.Poll();
  if (key) {
    player_.Took(*key, true, keyboard_.LastFromScript());
    SayWhenBranched();
  }
  return key;
}

void WindowHost::DiscardKeys() {
  HandleEvents();  // what was pressed before now goes too
  keyboard_.Discard();
}

void WindowHost::Beep() {
  if (!player_.silent()) beeper_.Beep();
}

void WindowHost::Pause() {
  player_.Pausing();
  if (player_.silent()) return;
  if (pacer_.changed()) Present();
  WaitEvents(kPauseMs);
}

void WindowHost::Drawn() {
  if (player_.silent()) {
    unshown_ = true;
    return;
  }
  if (!pacer_.Drawn(FramePacer::Clock::now())) return;
  Present();
  HandleEvents();
}

void WindowHost::Erasing() {
  if (player_.silent()) unshown_ = true;
  const bool position = player_.AtErasing();
  if (position) AtEllipsographPosition();
  if (!player_.silent() && (!position || player_.speed() == kNormalSpeed)) ShowFrame();
}

void WindowHost::AtEllipsographPosition() {
  ShowWhereTheLessonIs(false);
  Obey();
  if (player_.Holding()) {  // the title says the position held, as the bar does
    titled_ = {};
    ShowWhereTheLessonIs(false);
  }
  while (player_.Holding()) {
    if (pacer_.changed() || unshown_) Present();
    WaitForEvent(WakeInMs());
    HideBarWhenDue();
    Obey();
  }
  player_.ReleaseOne();
  if (player_.silent() || player_.speed() == kNormalSpeed) return;
  for (int frame = player_.FramesForPosition(); frame > 0; --frame) {
    WaitUntil(pacer_.NextFrame());
    PutPage();
    pacer_.ShownAtFrame(FramePacer::Clock::now());
  }
  HandleEvents();
}

void WindowHost::ShowFrame() {
  if (!pacer_.Erasing()) return;
  // The frame shown last stays on screen for a whole frame; then this page gets its own.
  WaitUntil(pacer_.NextFrame());
  PutPage();
  pacer_.ShownAtFrame(FramePacer::Clock::now());
  HandleEvents();
}

// The program's text screen is the window's own: the terminal it was started from stays.
void WindowHost::ClearStartingDisplay() {}

void WindowHost::EntryBegins() {
  player_.EntryBegins();
  keyboard_.EntryBegins();
  if (!player_.silent()) ShowWhereTheLessonIs(true);
}

void WindowHost::SweepAt(SweepKind sweep, int position, int positions) {
  player_.SweepAt(sweep, position, positions);
  if (!player_.silent()) ShowWhereTheLessonIs(false);
}

bool WindowHost::End() {
  if (!options_.hold || closed_) return false;
  try {
    lesson_.Holding();
    WaitBegins();
    ShowWhereTheLessonIs(true);
    HandleEvents();
    Present();
    const long before = keysPressed_;  // keys typed ahead do not end the hold
    while (keysPressed_ == before) {
      try {
        Obey();
      } catch (const SeekRequested&) {
        return true;
      }
      WaitForEvent(WakeInMs());
      HideBarWhenDue();
    }
  } catch (const ProgramEnd&) {
    // the window was closed: the hold is over
  }
  return false;
}

void WindowHost::Replay() {
  unshown_ = true;
  scriptDiscardedBefore_ += keyboard_.ScriptDiscarded();
  keyboard_ = ScriptedKeyboard({});  // a drag of the thumb goes on through the replays
  pacer_.Restart();
  player_.StartRun();
}

std::size_t WindowHost::UnusedScriptKeys() const {
  // A key of the script is taken once at most: the runs after a Replay take the kept keys.
  const std::size_t spent =
      player_.ScriptKeysSoFar() + scriptDiscardedBefore_ + keyboard_.ScriptDiscarded();
  return spent < scriptKeys_ ? scriptKeys_ - spent : 0;
}

}  // namespace vuk
