/*
 * Chooses test or live ads, with the numeric values pinned explicitly.
 */
#pragma once

enum class AdMode { TestMode = 0, LiveMode = 1 };
