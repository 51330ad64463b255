#include "platform/record/state_file.h"

#include <cmath>

#include "demo/state.h"
#include "platform/record/json_writer.h"

namespace vuk {
namespace {

struct EndName {
  EndKind kind;
  const char* name;
};
constexpr EndName kEndNames[] = {
    {EndKind::Normal, "normal"},
    {EndKind::Error, "error"},
    {EndKind::KeysRanOut, "keys ran out"},
    {EndKind::CutShort, "cut short"},
    {EndKind::AtMoment, "at"},
};

const char* NameOf(EndKind kind) {
  for (const EndName& e : kEndNames) {
    if (e.kind == kind) return e.name;
  }
  return "unknown";
}

// The last index of a store written out: the count N as the nearest whole number, kept
// inside the store.
int LastIndex(Single count) {
  const float n = count.value();
  if (!(n > 0)) return 0;  // NaN too
  // Tested before rounding, so a huge or infinite count never reaches lround; 2.5 rounds to 3.
  if (n >= kStoreSize - 1) return kStoreSize - 1;
  return static_cast<int>(std::lround(n));
}

void Store(JsonWriter& json, const char* name, const PointStore& store, Single count) {
  json.Name(name);
  json.BeginArray();
  const int last = LastIndex(count);
  // The bound is inclusive: a count of 3 writes four numbers, and a count of 0 still writes
  // element 0.
  for (int i = 0; i <= last; ++i) json.Number(store.at(i).value());
  json.EndArray();
}

}  // namespace

std::string StateJson(const ProgramEnd& end, int beeps) {
  JsonWriter json;
  json.BeginObject();
  for (const NamedSingle& s : kSharedSingles) {
    json.Name(s.name);
    json.Number(s.variable->value());
  }
  Store(json, "X1", X1, N1);
  Store(json, "Y1", Y1, N1);
  Store(json, "X2", X2, N2);
  Store(json, "Y2", Y2, N2);
  json.Name("LASTKEY");
  json.String(LASTKEY);
  json.Name("beeps");
  json.Integer(beeps);
  json.Name("end");
  json.String(NameOf(end.kind));
  if (end.kind == EndKind::Error || end.kind == EndKind::CutShort) {
    json.Name("message");
    json.String(end.message);
  }
  if (end.kind == EndKind::AtMoment) {
    json.Name("moment");
    json.String(end.message);
  }
  json.EndObject();
  return json.text();
}

std::optional<std::string> WriteStateFile(NewFile& file, const ProgramEnd& end, int beeps) {
  const std::string text = StateJson(end, beeps);
  if (auto problem = file.Write(text.data(), text.size())) {
    file.Discard();
    return problem;
  }
  if (auto problem = file.Commit()) return problem;
  file.SyncFolder();
  return std::nullopt;
}

std::optional<std::string> WriteStateFile(const std::string& path, const ProgramEnd& end,
                                          int beeps) {
  NewFile file;
  if (auto problem = file.Create(path)) return problem;
  return WriteStateFile(file, end, beeps);
}

}  // namespace vuk
