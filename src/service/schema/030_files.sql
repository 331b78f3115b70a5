-- A file item ("task") holds a version ("subtask"), which holds its media ("file") and its comments.

CREATE TABLE tasks (
    id INTEGER PRIMARY KEY REFERENCES items ON DELETE CASCADE,
    description TEXT NOT NULL DEFAULT '',
    upload_status INTEGER NOT NULL DEFAULT 0,
    progress INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE responders (
    task_id INTEGER NOT NULL REFERENCES tasks ON DELETE CASCADE,
    user_id INTEGER NOT NULL REFERENCES users ON DELETE CASCADE,
    UNIQUE (task_id, user_id)
);

-- The text is the item's name. A reply's parent is the comment that it answers.
CREATE TABLE comments (
    id INTEGER PRIMARY KEY REFERENCES items ON DELETE CASCADE,
    frame_number INTEGER NOT NULL
);

-- An uploaded file and what conversion made of it. `token` names its folder and is the secret part of its addresses.
CREATE TABLE contents (
    token TEXT PRIMARY KEY,
    source_name TEXT NOT NULL,
    size INTEGER NOT NULL,
    status INTEGER NOT NULL,
    type TEXT NOT NULL,
    keyframes INTEGER NOT NULL,
    view_name TEXT NOT NULL DEFAULT '',
    preview_name TEXT NOT NULL DEFAULT '',
    width INTEGER NOT NULL DEFAULT 0,
    height INTEGER NOT NULL DEFAULT 0,
    frames INTEGER NOT NULL DEFAULT 0,
    fps REAL NOT NULL DEFAULT 0,
    duration REAL NOT NULL DEFAULT 0,
    qualities INTEGER NOT NULL DEFAULT 1,
    details TEXT NOT NULL DEFAULT ''
);
CREATE INDEX contents_by_status ON contents (status);

-- Copies of a file share their content. A content that no media uses is swept away.
CREATE TABLE media (
    id INTEGER PRIMARY KEY REFERENCES items ON DELETE CASCADE,
    token TEXT NOT NULL REFERENCES contents
);
CREATE INDEX media_by_token ON media (token);
