// A tmpfs of the test's own, mounted on a scratch folder in a mount namespace of the test
// process's own (unshare; with a user namespace too where the test is not root), so that no
// other process sees it and it goes with the process. Every test case runs in a process of
// its own, so the namespace changes nothing for the others.
#pragma once

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <string>

namespace vuk {

class OwnTmpfs {
 public:
  // Mounts a tmpfs on `folder` (a folder there already, a ScratchDir's: declare this after
  // it, so that it is unmounted first); reason() says why it could not be.
  explicit OwnTmpfs(const std::string& folder) : folder_(folder) {
    if (!Unshared(reason_)) return;
    if (mount("vuk-test", folder.c_str(), "tmpfs", 0, "size=512m") != 0) {
      reason_ = std::string("mount -t tmpfs: ") + std::strerror(errno);
      return;
    }
    mounted_ = true;
  }
  ~OwnTmpfs() {
    if (mounted_) umount2(folder_.c_str(), MNT_DETACH);
  }
  OwnTmpfs(const OwnTmpfs&) = delete;
  OwnTmpfs& operator=(const OwnTmpfs&) = delete;

  bool mounted() const { return mounted_; }
  const std::string& reason() const { return reason_; }

 private:
  // The process in a mount namespace of its own, once.
  static bool Unshared(std::string& reason) {
    static int done = 0;  // 1 unshared, -1 refused
    static std::string why;
    if (done == 0) done = Unshare(why) ? 1 : -1;
    reason = why;
    return done == 1;
  }

  static bool Unshare(std::string& why) {
    const uid_t uid = geteuid();
    const gid_t gid = getegid();
    if (unshare(uid == 0 ? CLONE_NEWNS : CLONE_NEWUSER | CLONE_NEWNS) != 0) {
      why = std::string("no mount namespace of our own (unshare): ") + std::strerror(errno);
      return false;
    }
    if (uid != 0) {
      std::ofstream("/proc/self/setgroups") << "deny";
      std::ofstream("/proc/self/uid_map") << "0 " << uid << " 1";
      std::ofstream("/proc/self/gid_map") << "0 " << gid << " 1";
    }
    // What is mounted here from now on is not propagated to the namespace we came from.
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
      why = std::string("mount --make-rprivate /: ") + std::strerror(errno);
      return false;
    }
    return true;
  }

  std::string folder_;
  bool mounted_ = false;
  std::string reason_;
};

}  // namespace vuk
