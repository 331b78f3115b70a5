-- A contact may make chat groups and conferences with a user without end. His memberships are kept by kind, so that
-- the latest of his groups, or of his conferences, are a walk back along an index however many of the other kind he
-- has; whether a conversation is a group never changes.
ALTER TABLE conversation_members ADD COLUMN is_group INTEGER NOT NULL DEFAULT 0;
UPDATE conversation_members SET is_group = 1 WHERE conversation_id IN (SELECT id FROM conversations WHERE is_group);
DROP INDEX conversation_members_by_user;
CREATE INDEX conversation_members_by_user ON conversation_members (user_id, is_group);

-- A conference's members, in the order of their ids and joined by commas, by which the conference of a call is found
-- in one look-up, where it was sought among the conferences of one of its members.
ALTER TABLE conversations ADD COLUMN members TEXT;
UPDATE conversations SET members = (SELECT group_concat(user_id) FROM (SELECT user_id FROM conversation_members WHERE
    conversation_id = conversations.id ORDER BY user_id)) WHERE NOT is_group;
CREATE INDEX conferences_by_members ON conversations (members) WHERE NOT is_group;
-- A user who goes leaves his conferences to the others.
CREATE TRIGGER conference_member_gone AFTER DELETE ON conversation_members WHEN NOT OLD.is_group BEGIN
    UPDATE conversations SET members = (SELECT group_concat(user_id) FROM (SELECT user_id FROM conversation_members
        WHERE conversation_id = OLD.conversation_id ORDER BY user_id)) WHERE id = OLD.conversation_id;
END;
