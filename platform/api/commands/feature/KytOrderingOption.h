#pragma once

/// The direction in which a select sorts by its ordering properties.
enum class KytOrderingOption { Ascending, Descending };
