-- Chat messages: between two users (recipient_id), or in a conference or chat group (conversation_id).
CREATE TABLE chat_messages (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    sender_id INTEGER NOT NULL REFERENCES users ON DELETE CASCADE,
    recipient_id INTEGER REFERENCES users ON DELETE CASCADE,
    conversation_id INTEGER REFERENCES conversations ON DELETE CASCADE,
    text TEXT NOT NULL,
    created INTEGER NOT NULL,
    -- A one-to-one message waits here until the recipient's client has taken it.
    delivered INTEGER NOT NULL DEFAULT 0,
    -- A one-to-one message to a partner who seems offline comes twice, over the channel and as an offline message,
    -- and is kept once: these say which of the two have come.
    by_channel INTEGER NOT NULL DEFAULT 0,
    by_offline_call INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX chat_messages_between ON chat_messages (sender_id, recipient_id);
CREATE INDEX chat_messages_waiting ON chat_messages (recipient_id) WHERE NOT delivered;
CREATE INDEX chat_messages_in ON chat_messages (conversation_id);
