#pragma once
#include <span>

#include <nlohmann/json.hpp>

class UserLocalData;

// brickwave-tool save show FILE | save new FILE | save set FILE key=value...
// show prints the whole record as one JSON object keyed by the file's member names; new writes
// a fresh record; set changes members by name (skills as skill.NAME.level=N and
// skill.NAME.unlocked=BOOL) and rewrites the file through the game's own writer. Returns 0,
// 1 when the file cannot be read or written (with the reader's message), 2 on bad arguments.
int runSaveCommand(std::span<char*> args);
// The record as `save show` prints it, members in the file's order.
[[nodiscard]] nlohmann::ordered_json recordJson(const UserLocalData& record);
