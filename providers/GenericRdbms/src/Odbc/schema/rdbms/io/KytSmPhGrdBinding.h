#pragma once

class GdbiPreparedStatement;
class KytSmPhField;

/// Binds the field's value, the empty one as null. Positions count from 1.
void KytSmPhGrdBindField(GdbiPreparedStatement& statement, int position, const KytSmPhField& field);
