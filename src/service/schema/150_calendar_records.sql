-- The open-ended fields of a calendar record, as the client sends them: an AMF3 record in Base64, so that sparse lists,
-- fractions and nulls come back as they went. Its place in the tree, and so who may see it, is its item's.
CREATE TABLE calendar_records (
    id INTEGER PRIMARY KEY REFERENCES items ON DELETE CASCADE,
    fields TEXT NOT NULL
);

-- Where removed records were, so that the removal reaches exactly those who could see them.
CREATE TABLE calendar_removals (
    id INTEGER PRIMARY KEY,
    place_id INTEGER NOT NULL,
    removed INTEGER NOT NULL
);
