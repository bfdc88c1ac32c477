// Replaced by the maintenance units.
