#pragma once

// Whose hands the autoplay bot plays with: perfect ones that steer to where each ball lands,
// a skilled player's or a new player's (HumanSteering::Hands).
enum class BotModel { Perfect, Skilled, NewPlayer };
