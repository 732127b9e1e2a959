#pragma once

/// What a lock request does when some of its features are locked by others.
enum class KytLockOption { LockTheRest, LockNone };
