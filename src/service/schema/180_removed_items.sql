-- What was removed, and the place whose members knew of it then: they are told that it is gone, and all others
-- that they may not have it, as they are for an id that never was.
CREATE TABLE removed_items (
    id INTEGER PRIMARY KEY,
    place_id INTEGER NOT NULL
);
