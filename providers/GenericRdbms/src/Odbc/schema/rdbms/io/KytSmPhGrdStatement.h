#pragma once

// What the readers and writers that talk to the database share.

class GdbiPreparedStatement;
class GdbiSession;
class KytSmPhField;
class KytSmPhMgr;

/// Raises "ZOL_2_BADPARAMETER" for a manager that is not a KytSmPhGrdMgr.
GdbiSession& KytSmPhGrdSession(const KytSmPhMgr& manager);

/// Binds the field's value, the empty one as null. Positions count from 1.
void KytSmPhGrdBindField(GdbiPreparedStatement& statement, int position, const KytSmPhField& field);
