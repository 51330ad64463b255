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

struct WindowScreen::Sdl {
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

SDL_Window* WindowScreen::window() const { return sdl_->window; }
SDL_Renderer* WindowScreen::renderer() const { return sdl_->renderer; }

int WindowScreen::OpeningDisplay() {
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

WindowScreen::WindowScreen(const WindowOptions& options, LessonStatus& lesson)
    : options_(options), lesson_(lesson) {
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
  // Hidden until it is whole: SDL sets a minimum size by resizing the window to the size it
  // was made at, which on a shown one would undo a size given to it meanwhile (by a window
  // manager, a user, a test).
  Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN;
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
  SDL_ShowWindow(sdl_->window);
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
  hz_ = kDefaultRefreshHz;
  if (SDL_GetWindowDisplayMode(sdl_->window, &mode) == 0 && mode.refresh_rate > 0) {
    hz_ = mode.refresh_rate;
  }

  // The values' blocks first on the left, so that their controls stay where they are.
  handlesShown_ = options_.handles;
  PanelBlock kept;
  kept.inBand = false;
  panel_.Set("values", kept);
  panel_.Set("values-compare", kept);
  panel_.Set("values-said", kept);
  events_.Watch(sdl_->window);
  signalEvent_ = SDL_RegisterEvents(1);
  signals_.Start(signalEvent_, events_.WakeFd());
  SDL_StartTextInput();
  Show();  // the window opens black, as the page starts
}

WindowScreen::~WindowScreen() {
  signals_.Stop();
  beeper_.Close();
  compared_.Release();  // its texture is the renderer's
  sdl_.reset();
}

void WindowScreen::Show() {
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

void WindowScreen::FillTexture(int firstRow, int endRow,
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

void WindowScreen::ShowLastFrame() {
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
  ShowValues(target);
  DrawAround(w, h, view.rect);
  if (player_ != nullptr) {
    bar_.Draw(sdl_->renderer, *player_, numbers, SDL_GetTicks64(), options_.language);
  }
  SDL_RenderPresent(sdl_->renderer);
}

void WindowScreen::HandleEvents(PlayerInputs& inputs) {
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) Handle(event, inputs);
}

void WindowScreen::WaitForInput(std::optional<Clock::time_point> until, PlayerInputs& inputs) {
  AskWhatWaited();  // host_values.cpp
  const auto now = Clock::now();
  if (until && *until <= now) {
    HandleEvents(inputs);
    return;
  }
  // Woken when the bar is due to hide, and by a tone still sounding, to let the audio
  // device go after it.
  int timeout = bar_.drawn() ? std::max(bar_.MillisecondsLeft(SDL_GetTicks64()), 0) : -1;
  if (until) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(*until - now).count();
    const int ms = static_cast<int>(std::clamp<long long>(left, 0, 1 << 30));
    timeout = timeout < 0 ? ms : std::min(timeout, ms);
  }
  const int toneLeft = beeper_.MillisecondsLeft();
  if (toneLeft >= 0) {
    const int tone = std::max(toneLeft, 1);
    timeout = timeout < 0 ? tone : std::min(timeout, tone);
  }
  SDL_Event event;
  if (events_.Next(event, timeout)) Handle(event, inputs);
  beeper_.Idle();
  HideBarWhenDue();
}

bool WindowScreen::ShowForFrame(Clock::time_point due, PlayerInputs& inputs) {
  for (auto now = Clock::now(); now < due; now = Clock::now()) {
    const auto ms = std::chrono::ceil<std::chrono::milliseconds>(due - now).count();
    SDL_Event event;
    if (events_.Next(event, static_cast<int>(ms))) Handle(event, inputs);
  }
  Show();
  return true;
}

void WindowScreen::HideBarWhenDue() {
  if (bar_.drawn() && !bar_.Visible(SDL_GetTicks64())) ShowLastFrame();
}

void WindowScreen::PlayerChanged(const Player& player) {
  // Held in the ellipsograph, the title says the position held, as the bar does.
  if (player.Holding() && player.At().kind == MomentKind::EllipsographPosition) {
    titled_ = {};
    ShowWhereTheLessonIs(false);
  }
  if (bar_.drawn()) ShowLastFrame();  // the bar shows the player as it stands
}

void WindowScreen::Branched() {
  bar_.Notice(BranchNotice(options_.language), SDL_GetTicks64());
  ShowLastFrame();
}

void WindowScreen::Handle(const SDL_Event& event, PlayerInputs& inputs) {
  if (event.type == signalEvent_) throw WindowInterrupted{event.user.code};
  if (HandlePlayerEvent(event, inputs)) return;
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_TEXTINPUT: {
      const TypedKeys typed = translator_.Translate(event);
      for (const Key& key : typed.keys) inputs.Press(key);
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

void WindowScreen::ShowWhereTheLessonIs(bool now) {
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

void WindowScreen::HoldBegins() {
  lesson_.Holding();
  WaitBegins(KeyWait::SingleKey);
}

}  // namespace vuk
