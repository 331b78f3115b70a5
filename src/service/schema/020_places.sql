-- Everything that has a place in the tree is an item: one sequence of ids, and a deletion takes all below it.
-- `kind` is the item's `itemType`. The other tables add what is particular to a kind.
CREATE TABLE items (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    kind TEXT NOT NULL,
    parent_id INTEGER REFERENCES items ON DELETE CASCADE,
    name TEXT NOT NULL,
    creator_id INTEGER NOT NULL REFERENCES users,
    created INTEGER NOT NULL
);
CREATE INDEX items_by_parent ON items (parent_id, kind);

CREATE TABLE accounts (
    id INTEGER PRIMARY KEY REFERENCES items ON DELETE CASCADE,
    timezone TEXT NOT NULL DEFAULT 'Etc/GMT',
    date_format INTEGER NOT NULL DEFAULT 0,
    is_https INTEGER NOT NULL DEFAULT 1,
    logo TEXT,
    -- In bytes; 0 is unlimited.
    quota INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE user_groups (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    account_id INTEGER NOT NULL REFERENCES accounts ON DELETE CASCADE,
    name TEXT NOT NULL,
    is_main INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX user_groups_by_account ON user_groups (account_id);

CREATE TABLE companies (
    id INTEGER PRIMARY KEY REFERENCES items ON DELETE CASCADE,
    is_file INTEGER NOT NULL,
    is_calendar INTEGER NOT NULL,
    company_level TEXT NOT NULL DEFAULT 'workspace',
    project_level TEXT NOT NULL DEFAULT 'projects',
    task_level TEXT NOT NULL DEFAULT 'files'
);

CREATE TABLE projects (
    id INTEGER PRIMARY KEY REFERENCES items ON DELETE CASCADE,
    is_file INTEGER NOT NULL,
    is_calendar INTEGER NOT NULL,
    folder_type TEXT NOT NULL DEFAULT 'quillbrook'
);

-- A user sees exactly the accounts, workspaces and projects for which he has a row here. `role` is the role's rank.
CREATE TABLE members (
    place_id INTEGER NOT NULL REFERENCES items ON DELETE CASCADE,
    user_id INTEGER NOT NULL REFERENCES users ON DELETE CASCADE,
    role INTEGER NOT NULL CHECK (role BETWEEN 1 AND 6),
    -- For an account: the user's group.
    group_id INTEGER REFERENCES user_groups,
    -- For a workspace: the user joins each new project.
    is_auto_add INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (place_id, user_id)
) WITHOUT ROWID;
CREATE INDEX members_by_user ON members (user_id);

-- What a user has not seen yet, and what he has starred.
CREATE TABLE marks (
    item_id INTEGER NOT NULL REFERENCES items ON DELETE CASCADE,
    user_id INTEGER NOT NULL REFERENCES users ON DELETE CASCADE,
    is_new INTEGER NOT NULL DEFAULT 0,
    is_changed INTEGER NOT NULL DEFAULT 0,
    is_new_comments INTEGER NOT NULL DEFAULT 0,
    is_flag INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (item_id, user_id)
) WITHOUT ROWID;
