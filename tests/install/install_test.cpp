// Tests of installing: cmake --install into a prefix of the test's choosing puts the program,
// its window module, manual page, README, licence, example key script, desktop entry,
// AppStream metainfo (which its validator passes) and icons (bold enough to read) in the
// usual places, the installed program finds its module and the module exports only its C
// entry point; cpack makes a Debian package that lintian passes, that declares what it and
// its module need, whose program finds its module, and that apt would install.
#include <png.h>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "support/run_vuk.h"
#include "support/suggested_run.h"

namespace vuk {
namespace {

struct Command {
  int status;
  std::string output;
};

// Runs a shell command line, standard error with the output.
Command Shell(const std::string& line) {
  Command result{-1, {}};
  FILE* pipe = popen((line + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return result;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
    result.output.append(buffer, n);
  }
  const int status = pclose(pipe);
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

std::string Quoted(const std::string& path) { return "'" + path + "'"; }

bool IsExecutable(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && (info.st_mode & S_IXUSR);
}

// The installed program asked for a window with no display: it has loaded its module when
// the line is the window host's own.
void ExpectFindsItsModule(const std::string& program) {
  const Command run =
      Shell("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " + Quoted(program));
  EXPECT_EQ(run.status, 2) << run.output;
  EXPECT_EQ(run.output.rfind("vuk: cannot open a window: no display", 0), 0u) << run.output;
}

// A PNG as 8-bit RGBA; empty when it cannot be read.
std::vector<std::uint8_t> ReadRgba(const std::string& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&image, path.c_str()) == 0) return {};
  image.format = PNG_FORMAT_RGBA;
  std::vector<std::uint8_t> rgba(PNG_IMAGE_SIZE(image));
  if (png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr) == 0) return {};
  return rgba;
}

TEST(Install, PutsEachFileWhereTheProgramTheDesktopAndManLookForIt) {
  const ScratchDir prefix;
  const Command install = Shell(Quoted(VUK_CMAKE) + " --install " + Quoted(VUK_BUILD_DIR) +
                                " --prefix " + Quoted(prefix.path()));
  ASSERT_EQ(install.status, 0) << install.output;
  EXPECT_TRUE(IsExecutable(prefix.File("bin/vuk")));
  EXPECT_TRUE(std::filesystem::is_regular_file(
      prefix.File(VUK_MODULE_INSTALL_DIR "/vuk-window.so")));
  ExpectFindsItsModule(prefix.File("bin/vuk"));
  // The module exports its C entry point and nothing else, and takes none of the program's
  // code from the program that loads it.
  const std::string module = Quoted(prefix.File(VUK_MODULE_INSTALL_DIR "/vuk-window.so"));
  const Command exported = Shell("nm -D --defined-only --format=just-symbols " + module);
  EXPECT_EQ(exported.status, 0) << exported.output;
  EXPECT_EQ(exported.output, "vuk_window_module\n");
  const Command taken = Shell("nm -D --undefined-only --format=just-symbols " + module);
  EXPECT_EQ(taken.status, 0) << taken.output;
  EXPECT_EQ(taken.output.find("vuk"), std::string::npos) << taken.output;
  const std::string entry = ReadFile(prefix.File("share/applications/vuk.desktop"));
  for (const char* line : {"[Desktop Entry]\n", "\nType=Application\n", "\nName=vuk\n",
                           "\nExec=vuk --hold\n", "\nIcon=vuk\n", "\nTerminal=false\n",
                           "\nActions=english;german;spanish;french;fullscreen;presenter;\n",
                           "\n[Desktop Action english]\nName=vuk (English)\n",
                           "\nExec=vuk --hold --lang en\n",
                           "\n[Desktop Action german]\nName=vuk (Deutsch)\nExec=vuk --hold --lang de\n",
                           "\nGenericName[de]=Ebene Kinematik: ein Stab auf zwei F\xC3\xBChrungen\n",
                           "\n[Desktop Action fullscreen]\nName=vuk (full screen)\n",
                           "\nExec=vuk --hold --fullscreen\n",
                           "\nExec=vuk --hold --fullscreen --presenter\n"}) {
    EXPECT_NE(entry.find(line), std::string::npos) << "no line " << line << " in\n" << entry;
  }
  // The installed vuk takes the options of each of the entry's commands.
  for (std::size_t at = entry.find("\nExec=vuk"); at != std::string::npos;
       at = entry.find("\nExec=vuk", at + 1)) {
    const std::size_t from = at + std::string_view("\nExec=vuk").size();
    const std::string options = entry.substr(from, entry.find('\n', from) - from);
    EXPECT_EQ(Shell(Quoted(prefix.File("bin/vuk")) + options + " --version").status, 0)
        << "vuk" << options;
  }
  EXPECT_EQ(Shell("desktop-file-validate " + Quoted(prefix.File("share/applications/vuk.desktop")))
                .output,
            "");
  // An icon at each size the desktops ask for, each a PNG of its size.
  for (const char* size : {"16", "32", "48", "64", "128", "256"}) {
    const std::string icon =
        ReadFile(prefix.File("share/icons/hicolor/" + std::string(size) + "x" + size +
                             "/apps/vuk.png"));
    ASSERT_GT(icon.size(), 24u) << size;
    EXPECT_EQ(icon.substr(1, 3), "PNG") << size;
    const unsigned side = static_cast<unsigned>(std::stoi(size));
    const std::string width{'\0', '\0', static_cast<char>(side >> 8), static_cast<char>(side & 255)};
    EXPECT_EQ(icon.substr(16, 4), width) << size;
    EXPECT_EQ(icon.substr(20, 4), width) << size;
  }
  // The large icons read as the picture, not as a black disc with faint dotted curves:
  // their drawn pixels (opaque, not black) a good share of the disc.
  for (const char* size : {"128", "256"}) {
    const std::vector<std::uint8_t> rgba = ReadRgba(
        prefix.File("share/icons/hicolor/" + std::string(size) + "x" + size + "/apps/vuk.png"));
    std::size_t disc = 0, drawn = 0;
    for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
      if (rgba[i + 3] == 0) continue;
      ++disc;
      drawn += rgba[i] != 0 || rgba[i + 1] != 0 || rgba[i + 2] != 0;
    }
    ASSERT_GT(disc, 0u) << size;
    std::printf("  icon %s: %.1f %% of the disc drawn\n", size, 100.0 * drawn / disc);
    EXPECT_GE(drawn * 100, disc * 12) << size << ": the curves are faint";
  }
  // The manual page renders without a warning; the licence names the embedded font.
  const Command man = Shell("MANWIDTH=80 man --warnings -l " +
                            Quoted(prefix.File("share/man/man6/vuk.6.gz")) + " >/dev/null");
  EXPECT_EQ(man.status, 0) << man.output;
  EXPECT_EQ(man.output, "");
  EXPECT_NE(ReadFile(prefix.File("share/doc/vuk/copyright")).find("default8x16"),
            std::string::npos);
  // The README the manual page points to for the rest.
  EXPECT_EQ(ReadFile(prefix.File("share/doc/vuk/README.md")),
            ReadFile(std::string(VUK_SOURCE_DIR) + "/README.md"));
  const Command seeAlso = Shell("MANWIDTH=80 man -l " +
                                Quoted(prefix.File("share/man/man6/vuk.6.gz")) +
                                " | sed -n '/^SEE ALSO/,$p'");
  EXPECT_NE(seeAlso.output.find("README"), std::string::npos) << seeAlso.output;
  // What software centres list: the metainfo passes AppStream's own validator (offline: it
  // does not fetch the screenshot), and names the desktop entry installed beside it.
  const std::string metainfo =
      prefix.File("share/metainfo/" VUK_APPSTREAM_ID ".metainfo.xml");
  const Command validate = Shell("appstreamcli validate --no-net --pedantic " + Quoted(metainfo));
  EXPECT_EQ(validate.status, 0) << validate.output;
  EXPECT_EQ(validate.output.find("\nE:"), std::string::npos) << validate.output;
  EXPECT_EQ(validate.output.find("\nW:"), std::string::npos) << validate.output;
  const std::string listed = ReadFile(metainfo);
  for (const char* part : {"<launchable type=\"desktop-id\">vuk.desktop</launchable>",
                           "<summary xml:lang=\"it\">", "<p xml:lang=\"it\">",
                           "<screenshot type=\"default\">", "<content_rating type=\"oars-1.1\"/>",
                           "<category>Education</category>"}) {
    EXPECT_NE(listed.find(part), std::string::npos) << part;
  }
  // The suggested run that the manual page names, as the installed program plays it.
  const std::string example = prefix.File("share/doc/vuk/examples/suggested.keys");
  EXPECT_EQ(ReadFile(example), ReadFile(suggested::kKeysFile));
  const Command run = Shell(Quoted(prefix.File("bin/vuk")) + " --headless --keys-file " +
                            Quoted(example));
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.output, "");
}

TEST(Install, TheDebianPackagePassesLintianAndInstallsWithApt) {
  const ScratchDir out;
  const Command pack = Shell("cd " + Quoted(out.path()) + " && " + Quoted(VUK_CPACK) +
                             " -G DEB --config " + Quoted(std::string(VUK_BUILD_DIR) +
                                                          "/CPackConfig.cmake"));
  ASSERT_EQ(pack.status, 0) << pack.output;
  std::string deb;
  for (const std::string& name : FilesIn(out.path())) {
    if (name.size() > 4 && name.substr(name.size() - 4) == ".deb") deb = out.File(name);
  }
  ASSERT_FALSE(deb.empty()) << pack.output;
  const Command depends = Shell("dpkg-deb -f " + Quoted(deb) + " Depends");
  ASSERT_EQ(depends.status, 0) << depends.output;
  // SDL2 and Xlib are the window module's alone: its dependencies are read off it too.
  for (const char* package : {"libsdl2-2.0-0", "libx11-6", "libpng16-16", "libgif7", "libisal2",
                              "libc6", "libstdc++6"}) {
    EXPECT_NE(depends.output.find(package), std::string::npos) << depends.output;
  }
  const Command contents = Shell("dpkg-deb -c " + Quoted(deb));
  for (const char* path : {" ./usr/bin/vuk\n", " ./usr/" VUK_MODULE_INSTALL_DIR "/vuk-window.so\n",
                           " ./usr/share/applications/vuk.desktop\n",
                           " ./usr/share/icons/hicolor/16x16/apps/vuk.png\n",
                           " ./usr/share/man/man6/vuk.6.gz\n", " ./usr/share/doc/vuk/copyright\n",
                           " ./usr/share/doc/vuk/changelog.gz\n",
                           " ./usr/share/doc/vuk/README.md\n",
                           " ./usr/share/metainfo/" VUK_APPSTREAM_ID ".metainfo.xml\n",
                           " ./usr/share/doc/vuk/examples/suggested.keys\n"}) {
    EXPECT_NE(contents.output.find(path), std::string::npos) << contents.output;
  }
  const Command homepage = Shell("dpkg-deb -f " + Quoted(deb) + " Homepage");
  EXPECT_EQ(homepage.output, VUK_HOMEPAGE "\n");
  // lintian finds no error and no warning (its informational tags may stay), and no hardening
  // tag even among those: the program and its module are built with Debian's hardening.
  const Command lint = Shell("lintian --info --fail-on error,warning " + Quoted(deb));
  EXPECT_EQ(lint.status, 0) << lint.output;
  EXPECT_EQ(lint.output.find("hardening-"), std::string::npos) << lint.output;
  const ScratchDir unpacked;
  ASSERT_EQ(Shell("dpkg-deb -x " + Quoted(deb) + " " + Quoted(unpacked.path())).status, 0);
  ExpectFindsItsModule(unpacked.File("usr/bin/vuk"));
  // apt resolves what it needs from what the system has, without changing anything.
  const Command apt = Shell("apt-get install --simulate " + Quoted(deb));
  EXPECT_EQ(apt.status, 0) << apt.output;
  EXPECT_NE(apt.output.find("Inst vuk "), std::string::npos) << apt.output;
}

}  // namespace
}  // namespace vuk
