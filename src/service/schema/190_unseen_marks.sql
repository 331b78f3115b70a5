-- A change of an item is written once, on the item, however many members it has: each member's mark says up to
-- which change he has seen it, and what he has not seen is worked out when his records are read.

-- Every change takes the next number of one sequence.
CREATE TABLE item_change_count (
    only INTEGER PRIMARY KEY CHECK (only = 1),
    last INTEGER NOT NULL
);
INSERT INTO item_change_count VALUES (1, 1);

-- For each item and kind of change (0 new, 1 changed, 2 new comments): the number of the latest change and who made
-- it, and the number of the latest that somebody else made, so that a member's own changes never count as unseen.
CREATE TABLE item_changes (
    item_id INTEGER NOT NULL REFERENCES items ON DELETE CASCADE,
    what INTEGER NOT NULL CHECK (what BETWEEN 0 AND 2),
    last INTEGER NOT NULL,
    last_by INTEGER NOT NULL,
    -- 0 when nobody else has changed it.
    before_last INTEGER NOT NULL,
    PRIMARY KEY (item_id, what)
) WITHOUT ROWID;

-- A member sees nothing as unseen that was changed before he joined the place.
ALTER TABLE members ADD COLUMN since INTEGER NOT NULL DEFAULT 0;
CREATE TRIGGER members_since AFTER INSERT ON members BEGIN
    UPDATE members SET since = (SELECT last FROM item_change_count)
    WHERE place_id = NEW.place_id AND user_id = NEW.user_id;
END;

-- The seen marks: the number of the latest change of each kind that the user has seen.
CREATE TABLE seen_marks (
    item_id INTEGER NOT NULL REFERENCES items ON DELETE CASCADE,
    user_id INTEGER NOT NULL REFERENCES users ON DELETE CASCADE,
    is_flag INTEGER NOT NULL DEFAULT 0,
    seen_new INTEGER NOT NULL DEFAULT 0,
    seen_changed INTEGER NOT NULL DEFAULT 0,
    seen_comments INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (item_id, user_id)
) WITHOUT ROWID;

-- The stored marks become change 1 of their items, by nobody, which those who held the mark have not seen and every
-- other member of the item's place has.
INSERT INTO item_changes
SELECT item_id, what, 1, 0, 1 FROM (
    SELECT item_id, 0 AS what FROM marks WHERE is_new
    UNION SELECT item_id, 1 FROM marks WHERE is_changed
    UNION SELECT item_id, 2 FROM marks WHERE is_new_comments);

INSERT INTO seen_marks (item_id, user_id, is_flag, seen_new, seen_changed, seen_comments)
SELECT item_id, user_id, is_flag, NOT is_new, NOT is_changed, NOT is_new_comments FROM marks;

INSERT OR IGNORE INTO seen_marks (item_id, user_id, seen_new, seen_changed, seen_comments)
SELECT DISTINCT changed.item_id, members.user_id, 1, 1, 1
FROM item_changes changed JOIN items ON items.id = changed.item_id
JOIN members ON members.place_id =
    CASE WHEN items.kind IN ('account', 'company', 'project') THEN items.id ELSE items.parent_id END;

DROP TABLE marks;
